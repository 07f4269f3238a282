#pragma once
// ASCII letter case, the same whatever locale the process runs in (Qt sets it from the user's
// settings, and std::tolower follows it): only the letters A to Z and a to z fold; every other byte,
// of Shift-JIS and UTF-8 texts too, stays as it is. Names of settings keys and values, groups,
// programs and layouts match this way, as on the Windows host; so do keywords, where in Shift-JIS
// text the second byte of a double-byte character (0x41..0x5A and 0x61..0x7A are valid ones) never
// folds.
#include <algorithm>
#include <string>
#include <string_view>

#include "shiftjis/LeadBytes.h"

namespace logven::text {

// One code unit of any width (char, char16_t, char32_t): only A..Z and a..z change.
template <typename Unit>
constexpr Unit AsciiLowerChar(Unit c) {
  return c >= Unit('A') && c <= Unit('Z') ? static_cast<Unit>(c - Unit('A') + Unit('a')) : c;
}
template <typename Unit>
constexpr Unit AsciiUpperChar(Unit c) {
  return c >= Unit('a') && c <= Unit('z') ? static_cast<Unit>(c - Unit('a') + Unit('A')) : c;
}

// Texts in which no ASCII byte is part of another character (ASCII, UTF-8, names of keys).
inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLowerChar<char>);
  return out;
}
inline std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), AsciiUpperChar<char>);
  return out;
}

inline bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLowerChar(x) == AsciiLowerChar(y); });
}

// Shift-JIS texts: the same, but the second byte of a double-byte character keeps its case.
inline std::string ShiftJisUpper(std::string_view text) {
  std::string out(text);
  ForEachSingleOrLeadByte(out, [&out](std::size_t i) { out[i] = AsciiUpperChar(out[i]); });
  return out;
}

}  // namespace logven::text
