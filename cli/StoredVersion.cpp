#include "StoredVersion.h"

#ifdef LOGVEN_CLI_SETTINGS
#include "identity/ProgramSettings.h"
#endif

namespace logven::cli {

std::string StoredVersionText([[maybe_unused]] const ProgramIdentity& identity) {
#ifdef LOGVEN_CLI_SETTINGS
  return ProgramSettings(identity).versionText();
#else
  return {};  // built without the settings store: the label reads "?.?"
#endif
}

}  // namespace logven::cli
