#pragma once
// Folder paths with exactly one, or no, trailing separator.
//
// With the Windows separator "\" a path is Shift-JIS text in which 0x5C may also be the second byte
// of a double-byte character (表 is 0x95 0x5C); such a byte is never taken for a separator. The
// count that decides it: the lead-range bytes (0x81-0x9F, 0xE0-0xFC) directly before the final "\";
// an odd count makes the "\" the second half of a character. With the host's "/" no such rule is
// needed ("/" is never a second byte), and the root that keeps its separator is "/" itself rather
// than a drive root such as 'C:\'.
#include <string>
#include <string_view>

namespace logven {

inline constexpr char kPathSeparator = '/';

// Byte-level rules with the separator as a parameter.
std::string YenCut(std::string_view path, char separator);
std::string YenAdd(std::string_view path, char separator);

// The host's forms.
inline std::string YenCut(std::string_view path) {
  return YenCut(path, kPathSeparator);
}
inline std::string YenAdd(std::string_view path) {
  return YenAdd(path, kPathSeparator);
}

}  // namespace logven
