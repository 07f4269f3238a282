#include "platform/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/FileSettingsStore.h"

namespace logven::platform {
namespace {

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::unique_ptr<SettingsStore>& currentStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

}  // namespace

std::optional<RootKey> parseRootKey(const std::string& name) {
  std::string n = upper(name);
  if (n == "HKCU" || n == "HKEY_CURRENT_USER") return RootKey::CurrentUser;
  if (n == "HKLM" || n == "HKEY_LOCAL_MACHINE") return RootKey::LocalMachine;
  if (n == "HKU" || n == "HKEY_USERS") return RootKey::Users;
  return std::nullopt;
}

std::string rootKeyName(RootKey root) {
  switch (root) {
    case RootKey::CurrentUser: return "HKEY_CURRENT_USER";
    case RootKey::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RootKey::Users: return "HKEY_USERS";
  }
  return {};
}

KeyLocation normaliseKey(RootKey root, const std::string& path) {
  std::string clean;
  std::size_t i = 0;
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
    std::string first = upper(clean.substr(0, clean.find('\\')));
    if (first == ".DEFAULT") {
      std::size_t cut = clean.find('\\');
      return {RootKey::CurrentUser, cut == std::string::npos ? std::string() : clean.substr(cut + 1)};
    }
  }
  return {root, clean};
}

SettingsStore& settingsStore() {
  auto& store = currentStore();
  if (!store) store = std::make_unique<FileSettingsStore>(FileSettingsStore::defaultFolder());
  return *store;
}

void setSettingsStore(std::unique_ptr<SettingsStore> store) { currentStore() = std::move(store); }

}  // namespace logven::platform
