/*
 * Defines the run's shared values; each starts at zero or an empty string.
 */
#include "app/LOGVEN_Data.h"

namespace logven::LOGVEN_Data {

int RunMode = 0;
int UninstallerNo = 0;
std::string UninstallerName;
int AppVersion = 0;
std::string AppId;
std::string AppTitle;
std::string AppDir;
std::string ExePath;

}  // namespace logven::LOGVEN_Data
