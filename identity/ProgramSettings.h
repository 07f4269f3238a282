#pragma once
// The program's values in the settings store (HKEY_CURRENT_USER, below the identity's settings key),
// read and written here alone: the start, the windows, the installer and the command line ask this
// class, and no other code spells the key. Values are UTF-8 texts; a missing value reads as "".
#include <string>

#include "identity/ProgramIdentity.h"

namespace logven {

class ProgramSettings {
 public:
  // The names of the values, as the store keeps them.
  static constexpr const char* kVersion = "Version";
  static constexpr const char* kEditor = "Editor";
  static constexpr const char* kInstallFolder = "EXEPATH";
  static constexpr const char* kGroup = "Group";
  static constexpr const char* kBackColor = "BackColor";
  static constexpr const char* kReleaseLine = "ReleaseLine";

  explicit ProgramSettings(const ProgramIdentity& identity);

  const std::string& key() const { return key_; }

  // Any value by name ("" when missing), and writing one (creating the key); false when the store
  // cannot be written.
  std::string text(const std::string& name) const;
  bool write(const std::string& name, const std::string& value) const;

  // "Version": the number of the finished install, as stored ("" when missing).
  std::string versionText() const { return text(kVersion); }
  bool recordVersion(int version) const { return write(kVersion, std::to_string(version)); }
  // Empties it, so that the next start runs the installer again.
  bool clearVersion() const { return write(kVersion, ""); }
  // Deletes it; true when it is gone afterwards.
  bool removeVersion() const;

  // The command line of another text editor; "" for the program's own text display.
  std::string editor() const { return text(kEditor); }
  // The folder of the last install, without its trailing separator, and its menu group.
  std::string installFolder() const { return text(kInstallFolder); }
  std::string group() const { return text(kGroup); }
  std::string releaseLine() const { return text(kReleaseLine); }

 private:
  std::string key_;
};

}  // namespace logven
