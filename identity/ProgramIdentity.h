#pragma once
// Who the running program is: its names, its settings key, its version and where its own files lie.
// Made once at the start from the executable's path and handed to whatever needs it; nothing in it
// changes afterwards. Standard C++ only, so the command line without Qt takes it too.
#include <string>

namespace logven {

class ProgramIdentity {
 public:
  // The program started from executablePath (its full path; its folder holds the program's files).
  static ProgramIdentity forExecutable(const std::string& executablePath);

  // The maker's name: its key in the settings store, its folders beside the user's configuration
  // and data, and the default menu group.
  static constexpr const char* kVendor = "VELKO RODA32";
  // The version that the settings value "Version" holds once an install has finished.
  static constexpr int kVersion = 11;
  // The program's files beside the executable.
  static constexpr const char* kFileListName = "LOGVE_M0.LST";     // the registered files
  static constexpr const char* kHistoryListName = "LOGVE_KH.LST";  // the keyword history

  const std::string& appId() const { return kAppId; }  // "LOGVEN", also the executable's file name
  const std::string& title() const { return kTitle; }  // "ログベン" (UTF-8)
  int version() const { return kVersion; }
  const std::string& vendor() const { return kVendorName; }  // "VELKO RODA32"
  int uninstallerNo() const { return uninstallerNo_; }
  const std::string& uninstallerName() const { return uninstallerName_; }  // "unin_velko000"
  const std::string& appDir() const { return appDir_; }                    // the executable's folder, one trailing "/"
  const std::string& exePath() const { return exePath_; }

  // Keys of the settings store, below HKEY_CURRENT_USER ("Software\VELKO RODA32" and
  // "Software\VELKO RODA32\LOGVEN") and HKEY_LOCAL_MACHINE (the uninstall entry).
  std::string vendorKey() const;
  std::string settingsKey() const;
  std::string uninstallKey() const;
  // What an uninstall leaves for its self-removal copy: written below HKEY_CURRENT_USER, read and
  // deleted as ".Default\..." below HKEY_USERS, which the store folds onto the same key.
  std::string handOverKey() const;
  std::string handOverKeyUsers() const { return ".Default\\" + handOverKey(); }

  // The program's files in appDir.
  std::string fileListPath() const { return appDir_ + kFileListName; }
  std::string historyListPath() const { return appDir_ + kHistoryListName; }
  std::string resultFilePath() const;
  std::string helpFilePath() const { return appDir_ + kAppId + ".HLP"; }

 private:
  ProgramIdentity() = default;

  static inline const std::string kAppId = "LOGVEN";
  static inline const std::string kTitle = "ログベン";
  static inline const std::string kVendorName = kVendor;

  int uninstallerNo_ = 0;
  std::string uninstallerName_;
  std::string appDir_;
  std::string exePath_;
};

// "unin_velko" + the last three digits of ("000" + number); no suffix on this host.
std::string MakeUninstallerName(int uninstallerNo);

}  // namespace logven
