/*
 * Holds the process-wide settings store and the path rules every store shares: hive names,
 * key-path cleanup with the HKEY_USERS\.Default fold, and pruning of emptied keys. The slot builds
 * a FileSettingsStore on the first settingsStore() call. It keeps it until setSettingsStore
 * replaces it.
 */
#include "platform/SettingsStore.h"

#include "platform/FileSettingsStore.h"
#include "platform/ServiceSlot.h"
#include "shiftjis/AsciiCase.h"

namespace logven::platform {
namespace {

constinit ServiceSlot<SettingsStore> slot([]() -> std::unique_ptr<SettingsStore> {
  return std::make_unique<FileSettingsStore>(FileSettingsStore::defaultFolder(), FileSettingsStore::configHome());
});

}  // namespace

std::optional<RootKey> parseRootKey(const std::string& name) {
  // Names are compared after ASCII lowercasing, so "HkCu" parses.
  std::string n = text::AsciiLower(name);
  if (n == "hkcu" || n == "hkey_current_user") return RootKey::CurrentUser;
  if (n == "hklm" || n == "hkey_local_machine") return RootKey::LocalMachine;
  if (n == "hku" || n == "hkey_users") return RootKey::Users;
  return std::nullopt;
}

std::string rootKeyName(RootKey root) {
  switch (root) {
    case RootKey::CurrentUser:
      return "HKEY_CURRENT_USER";
    case RootKey::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RootKey::Users:
      return "HKEY_USERS";
  }
  return {};
}

KeyLocation normaliseKey(RootKey root, const std::string& path) {
  std::string clean;
  std::size_t i = 0;
  // Splits on "\" and drops empty pieces, so "\Software\\A\" becomes "Software\A".
  while (i < path.size()) {
    std::size_t next = path.find('\\', i);
    if (next == std::string::npos) next = path.size();
    if (next > i) {
      if (!clean.empty()) clean += '\\';
      clean.append(path, i, next - i);
    }
    i = next + 1;
  }
  if (root == RootKey::Users) {
    // Only the first key name is compared. ".Default" alone maps to the current user's root "",
    // and ".Default\X" maps to "X".
    if (text::SameIgnoringAsciiCase(clean.substr(0, clean.find('\\')), ".Default")) {
      std::size_t cut = clean.find('\\');
      return {RootKey::CurrentUser, cut == std::string::npos ? std::string() : clean.substr(cut + 1)};
    }
  }
  return {root, clean};
}

void deleteEmptyKeys(SettingsStore& store, RootKey root, const std::string& path) {
  KeyLocation at = normaliseKey(root, path);
  // Stops at the first key that is missing, still holds anything, or fails to delete. The empty
  // path, the hive root, is never deleted.
  while (!at.path.empty() && store.keyExists(at.root, at.path) && store.subkeyNames(at.root, at.path).empty() &&
         store.valueNames(at.root, at.path).empty() && store.deleteKey(at.root, at.path)) {
    const std::size_t cut = at.path.rfind('\\');
    // "A\B\C" climbs to "A\B", then "A", then "", which ends the loop.
    at.path = cut == std::string::npos ? std::string() : at.path.substr(0, cut);
  }
}

SettingsStore& settingsStore() {
  return slot.get();
}

void setSettingsStore(std::unique_ptr<SettingsStore> store) {
  slot.set(std::move(store));
}

}  // namespace logven::platform
