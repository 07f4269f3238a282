#pragma once
// The two versions of a list file and of the settings that the kill test's writer alternates
// between: large enough that a write takes a while, so kills land in the middle of writes.
#include <string>
#include <vector>

namespace logven::robustness {

inline std::vector<std::string> ListVersion(bool newer) {
  std::vector<std::string> entries;
  const int count = newer ? 3000 : 2000;
  for (int i = 0; i < count; ++i) {
    entries.push_back((newer ? "/logs/new/\x83\x5c" : "/logs/old/") + std::to_string(i) + ".LOG");
  }
  return entries;
}

inline constexpr int kSettingsValues = 12;
inline constexpr const char* kSettingsKey = "Software\\VELKO RODA32\\LOGVEN";

inline std::string SettingsName(int k) {
  return "Value" + std::to_string(k);
}

inline std::string SettingsVersion(bool newer, int k) {
  return std::string(newer ? "new-" : "old-") + std::to_string(k) + std::string(4000, newer ? 'n' : 'o');
}

}  // namespace logven::robustness
