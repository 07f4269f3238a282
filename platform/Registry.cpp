/*
 * Registry is a handle on one key of the settings store. openKey checks the key and keeps its root
 * and path, and every later call passes them to settingsStore() again. Two keys of the current
 * user, kShellFoldersKey and kMapGroupsKey, exist without being stored, and their listed values
 * come from shellFolders() when the store has no value of that name. Writes go only to the store,
 * so a written shell value hides the computed one from then on.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <cctype>

#include "platform/ShellFolders.h"
#include "shiftjis/AsciiCase.h"

namespace logven::platform {
namespace {

// The shell's own keys of the current user, answered from the host's folders.
struct ShellValue {
  const char* key;
  const char* name;
  std::string (*value)();
};
// Each value function runs on every read, so the answer follows shellFolders() as it is at that
// moment.
const ShellValue kShellValues[] = {
    {kShellFoldersKey, "Programs", [] { return shellFolders().programs(); }},
    {kShellFoldersKey, "Desktop", [] { return shellFolders().desktop(); }},
    {kShellFoldersKey, "Startup", [] { return shellFolders().startup(); }},
    {kMapGroupsKey, "StartUp", [] { return shellFolders().startupGroupName(); }},
};

bool isShellKey(RootKey root, const std::string& path) {
  auto at = normaliseKey(root, path);
  return at.root == RootKey::CurrentUser && (text::SameIgnoringAsciiCase(at.path, kShellFoldersKey) ||
                                             text::SameIgnoringAsciiCase(at.path, kMapGroupsKey));
}

const ShellValue* shellValue(RootKey root, const std::string& path, const std::string& name) {
  if (!isShellKey(root, path)) return nullptr;
  auto at = normaliseKey(root, path);
  // Both the key and the value name are matched without regard to ASCII letter case, after
  // normaliseKey.
  for (const auto& v : kShellValues)
    if (text::SameIgnoringAsciiCase(at.path, v.key) && text::SameIgnoringAsciiCase(name, v.name)) return &v;
  return nullptr;
}

}  // namespace

Registry::Registry(RootKey root) : root_(root) {}

void Registry::setRoot(RootKey root) {
  // Switching the root closes the key, because its path belongs to the old root.
  closeKey();
  root_ = root;
}

bool Registry::openKey(const std::string& path, bool canCreate) {
  // The key is closed first, so a failed open leaves no key open rather than the previous one.
  closeKey();
  auto& store = settingsStore();
  // A shell key counts as present without being created; createKey is tried only when canCreate is
  // set and the key is neither stored nor a shell key.
  bool ok = store.keyExists(root_, path) || isShellKey(root_, path) || (canCreate && store.createKey(root_, path));
  if (!ok) return false;
  open_ = true;
  readOnly_ = false;
  path_ = path;
  return true;
}

bool Registry::openKeyReadOnly(const std::string& path) {
  if (!openKey(path, false)) return false;
  // This is set after openKey, because openKey always clears readOnly_.
  readOnly_ = true;
  return true;
}

void Registry::closeKey() {
  open_ = false;
  readOnly_ = false;
  path_.clear();
}

std::string Registry::readString(const std::string& name) const {
  if (!open_) return {};
  // A stored value wins over the shell's. A closed key, a missing value and an empty value all
  // give "", and only valueExists tells them apart.
  if (auto stored = settingsStore().readValue(root_, path_, name)) return *stored;
  if (const ShellValue* v = shellValue(root_, path_, name)) return v->value();
  return {};
}

bool Registry::valueExists(const std::string& name) const {
  if (!open_) return false;
  return settingsStore().readValue(root_, path_, name).has_value() || shellValue(root_, path_, name) != nullptr;
}

bool Registry::writeString(const std::string& name, const std::string& value) {
  if (!open_ || readOnly_) return false;
  return settingsStore().writeValue(root_, path_, name, value);
}

bool Registry::deleteValue(const std::string& name) {
  if (!open_ || readOnly_) return false;
  return settingsStore().deleteValue(root_, path_, name);
}

std::vector<std::string> Registry::valueNames() const {
  if (!open_) return {};
  std::vector<std::string> names = settingsStore().valueNames(root_, path_);
  if (isShellKey(root_, path_)) {
    auto at = normaliseKey(root_, path_);
    for (const auto& v : kShellValues) {
      bool listed = std::any_of(names.begin(), names.end(),
                                [&](const std::string& n) { return text::SameIgnoringAsciiCase(n, v.name); });
      // Shell names already among the stored ones, in any letter case, are not added twice; the
      // others come after the stored names.
      if (text::SameIgnoringAsciiCase(at.path, v.key) && !listed) names.push_back(v.name);
    }
  }
  return names;
}

std::vector<std::string> Registry::keyNames() const {
  if (!open_) return {};
  return settingsStore().subkeyNames(root_, path_);
}

bool Registry::keyExists(const std::string& path) const {
  return settingsStore().keyExists(root_, path) || isShellKey(root_, path);
}

// Like keyExists, this works on its own path under root_, whether or not a key is open or
// read-only.
bool Registry::deleteKey(const std::string& path) {
  return settingsStore().deleteKey(root_, path);
}

std::string readSetting(RootKey root, const std::string& path, const std::string& name) {
  Registry reg(root);
  // A missing key or value gives "".
  if (!reg.openKeyReadOnly(path)) return {};
  return reg.readString(name);
}

}  // namespace logven::platform
