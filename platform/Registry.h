#pragma once
// A key of the settings store opened for a while, in the manner of the form library's registry
// object: choose the hive, open a key (with or without creating it), read and write string values,
// close. A missing value reads as the empty text. Nothing stays open after close(): every call goes
// to the store at once.
//
// Two keys of HKEY_CURRENT_USER describe the shell and always open for reading, filled from the
// host's folders unless the store holds values of its own:
//   "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders": "Programs", "Desktop",
//       "Startup" (see ShellFolders.h)
//   "Software\Microsoft\Windows\CurrentVersion\Explorer\MapGroups": "StartUp"
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace logven::platform {

inline constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kMapGroupsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MapGroups";

class Registry {
 public:
  explicit Registry(RootKey root = RootKey::CurrentUser);

  RootKey root() const { return root_; }
  void setRoot(RootKey root);  // closes an open key

  // Opens a key; with canCreate a missing key is created. false when it is missing (or cannot be
  // created); the registry then has no open key.
  bool openKey(const std::string& path, bool canCreate);
  bool openKeyReadOnly(const std::string& path);
  void closeKey();
  bool isOpen() const { return open_; }
  const std::string& currentPath() const { return path_; }

  // Values of the open key. Reading without an open key gives the empty text; writing fails.
  std::string readString(const std::string& name) const;
  bool valueExists(const std::string& name) const;
  bool writeString(const std::string& name, const std::string& value);
  bool deleteValue(const std::string& name);
  std::vector<std::string> valueNames() const;
  std::vector<std::string> keyNames() const;

  // Whole keys, by path from the hive's root (independent of the open key).
  bool keyExists(const std::string& path) const;
  bool deleteKey(const std::string& path);

 private:
  RootKey root_;
  bool open_ = false;
  bool readOnly_ = false;
  std::string path_;
};

// One value read the short way: the hive, the key (not created) and the value; "" when missing.
std::string readSetting(RootKey root, const std::string& path, const std::string& name);

}  // namespace logven::platform
