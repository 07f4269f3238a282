#pragma once
// ASCII letter case, the same whatever locale the process runs in (Qt sets it from the user's
// settings, and std::tolower follows it): only the letters A to Z and a to z fold; every other byte,
// of Shift-JIS and UTF-8 texts too, stays as it is. Names of settings keys and values, groups,
// programs and layouts match this way, as on the Windows host.
#include <algorithm>
#include <string>
#include <string_view>

namespace logven::engine {

constexpr char AsciiLowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLowerChar);
  return out;
}

inline bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLowerChar(x) == AsciiLowerChar(y); });
}

}  // namespace logven::engine
