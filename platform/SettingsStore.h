#pragma once
// The settings store that stands in for the Windows registry: three hives of keys holding named
// string values. Key paths are written as in the registry ("Software\VELKO RODA32\LOGVEN"), with
// "\" between key names; key and value names match without regard to ASCII letter case and keep the
// case they were first written with. Values are UTF-8 texts.
//
// The process uses one store at a time: settingsStore() gives it, and tests may put another in its
// place with setSettingsStore(). The real store (FileSettingsStore) keeps each hive in a file under
// $XDG_CONFIG_HOME and writes it atomically, so a second process reading right after a write sees
// either the old or the new file, never half of one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace logven::platform {

enum class RootKey { CurrentUser, LocalMachine, Users };

// "HKCU" / "HKEY_CURRENT_USER", "HKLM" / "HKEY_LOCAL_MACHINE", "HKU" / "HKEY_USERS" (any case).
std::optional<RootKey> parseRootKey(const std::string& name);
// The long name, e.g. "HKEY_CURRENT_USER".
std::string rootKeyName(RootKey root);

// HKEY_USERS\.Default names the current user's hive: folds such a path onto HKEY_CURRENT_USER and
// normalises the key path (no leading, trailing or doubled "\"). Every store applies this first.
struct KeyLocation {
  RootKey root;
  std::string path;  // "" is the hive's root
};
KeyLocation normaliseKey(RootKey root, const std::string& path);

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual bool keyExists(RootKey root, const std::string& path) = 0;
  // Creates the key and every missing key above it; false when the store cannot be written.
  virtual bool createKey(RootKey root, const std::string& path) = 0;
  // nullopt when the key or the value is missing.
  virtual std::optional<std::string> readValue(RootKey root, const std::string& path, const std::string& name) = 0;
  // Writes a value, creating the key when it is missing.
  virtual bool writeValue(RootKey root, const std::string& path, const std::string& name, const std::string& value) = 0;
  // false when the value did not exist or the store cannot be written.
  virtual bool deleteValue(RootKey root, const std::string& path, const std::string& name) = 0;
  // Removes the key with every key and value below it; false when it did not exist.
  virtual bool deleteKey(RootKey root, const std::string& path) = 0;
  // Names of the direct subkeys and of the values of a key, in the order they were created.
  virtual std::vector<std::string> subkeyNames(RootKey root, const std::string& path) = 0;
  virtual std::vector<std::string> valueNames(RootKey root, const std::string& path) = 0;
};

// Deletes the key, then each key above it, as long as the key has neither subkeys nor values: what
// an uninstall leaves of the key paths that an install created.
void deleteEmptyKeys(SettingsStore& store, RootKey root, const std::string& path);

// The store of this process (the real one unless a test replaced it).
SettingsStore& settingsStore();
// Puts another store in place of the current one; nullptr brings back the real store.
void setSettingsStore(std::unique_ptr<SettingsStore> store);

}  // namespace logven::platform
