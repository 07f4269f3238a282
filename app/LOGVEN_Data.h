#pragma once
// Shared state of one run of the program, filled once by the entry point before any window
// exists and read by the windows afterwards.
#include <string>

namespace logven::LOGVEN_Data {

inline constexpr int kVersion = 11;  // the number the settings value "Version" must hold

extern int RunMode;                  // 0 normal, 1 uninstall, 2 self-removal copy, 999 uninstall refused
extern int UninstallerNo;            // 0
extern std::string UninstallerName;  // "unin_velko000" (no ".exe" suffix on this host)
extern int AppVersion;               // 11
extern std::string AppId;            // "LOGVEN"
extern std::string AppTitle;         // "ログベン" (UTF-8)
extern std::string AppDir;           // the executable's folder with exactly one trailing "/" (native path)
extern std::string ExePath;          // the running executable's full path (native path)

}  // namespace logven::LOGVEN_Data
