#pragma once
// The real settings store: one text file per hive in a folder, in the layout of a Windows ".reg"
// export (UTF-8):
//   [HKEY_CURRENT_USER\Software\VELKO RODA32\LOGVEN]
//   "Version"="11"
// Every change takes a kernel lock on a file beside the hive (dropped when its holder ends, also
// when killed), reads the hive anew, changes it and replaces the
// file atomically (write a temporary file, then rename), so changes from two processes never lose
// each other and a reader never sees half a file. Reads take no lock. A change that leaves a hive
// without keys and values removes its file and lock file, and the folders that this empties up to
// `top`: an uninstall that deletes every key leaves nothing of the store behind.
#include <string>

#include "platform/SettingsStore.h"

namespace logven::platform {

class FileSettingsStore : public SettingsStore {
 public:
  // folder: where the hive files live; created on the first write. top: the folder above it that
  // always stays (by default the folder's parent).
  explicit FileSettingsStore(std::string folder, std::string top = {});

  // $XDG_CONFIG_HOME/VELKO RODA32/registry (~/.config/... when XDG_CONFIG_HOME is not set), below
  // configHome().
  static std::string defaultFolder();
  static std::string configHome();
  // The file that holds one hive, e.g. <folder>/HKEY_CURRENT_USER.reg.
  std::string hiveFile(RootKey root) const;

  bool keyExists(RootKey root, const std::string& path) override;
  bool createKey(RootKey root, const std::string& path) override;
  std::optional<std::string> readValue(RootKey root, const std::string& path, const std::string& name) override;
  bool writeValue(RootKey root, const std::string& path, const std::string& name, const std::string& value) override;
  bool deleteValue(RootKey root, const std::string& path, const std::string& name) override;
  bool deleteKey(RootKey root, const std::string& path) override;
  std::vector<std::string> subkeyNames(RootKey root, const std::string& path) override;
  std::vector<std::string> valueNames(RootKey root, const std::string& path) override;

 private:
  std::string folder_;
  std::string top_;
};

}  // namespace logven::platform
