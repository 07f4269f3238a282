#pragma once
// Where the installer keeps what it records: the program's settings key, the uninstall entry and
// the hand-over key that the uninstaller leaves for its self-removal copy.
#include <string>

namespace logven::setup {

inline constexpr const char* kVendorKey = "Software\\VELKO RODA32";
inline std::string SettingsKeyPath(const std::string& appId) {
  return std::string(kVendorKey) + "\\" + appId;
}

inline std::string UninstallKeyPath(const std::string& appId) {
  return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appId;
}

// Written under HKEY_CURRENT_USER; read and deleted as ".Default\..." under HKEY_USERS, which the
// store folds onto the same key.
inline constexpr const char* kHandOverKey = "Software\\Unin_VELKO RODA32";
inline constexpr const char* kHandOverKeyUsers = ".Default\\Software\\Unin_VELKO RODA32";

}  // namespace logven::setup
