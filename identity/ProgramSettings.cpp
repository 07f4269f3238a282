/*
 * Reads and writes the program's values under the identity's settings key in HKEY_CURRENT_USER,
 * all through the shared settings store.
 */
#include "identity/ProgramSettings.h"

#include "platform/SettingsStore.h"

namespace logven {

using platform::RootKey;

ProgramSettings::ProgramSettings(const ProgramIdentity& identity) : key_(identity.settingsKey()) {}

std::string ProgramSettings::text(const std::string& name) const {
  // A missing value and an empty one both read as "".
  return platform::settingsStore().readValue(RootKey::CurrentUser, key_, name).value_or(std::string());
}

bool ProgramSettings::write(const std::string& name, const std::string& value) const {
  return platform::settingsStore().writeValue(RootKey::CurrentUser, key_, name, value);
}

bool ProgramSettings::removeVersion() const {
  auto& store = platform::settingsStore();
  // The delete's own result is ignored and the read-back decides, so a value that was already
  // absent counts as removed.
  store.deleteValue(RootKey::CurrentUser, key_, kVersion);
  return !store.readValue(RootKey::CurrentUser, key_, kVersion).has_value();
}

}  // namespace logven
