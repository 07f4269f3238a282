#pragma once
// Names of keys, values, groups and programs match without regard to ASCII letter case, as on the
// Windows host; other bytes (Japanese text) match exactly.
#include <algorithm>
#include <cctype>
#include <string>

namespace logven::platform {

inline std::string asciiLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

inline bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace logven::platform
