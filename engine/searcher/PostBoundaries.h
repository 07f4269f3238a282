#pragma once
// Which lines begin a post in each host layout, and the fields of a NIFTY post header. All tests look
// at lines as read, never upper-cased; bytes within a line are counted from 1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace logven::engine {

// A digit of a header line: one of the bytes "0" to "9" (full-width digits are not digits).
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A line and the line after it begin a post.
bool IsNiftyHeaderPair(std::string_view line, std::string_view next);
bool IsBmHeaderPair(std::string_view line, std::string_view next);
bool IsOtherHeaderLine(std::string_view line);
// Bytes 1..5 are digits and byte 6 is "/": the first-line half of the NIFTY header test.
bool HasNiftyNumberPrefix(std::string_view line);

// NIFTY header fields. MessageNumber: bytes 1..5 of the first header line. RNo: the number between the
// first "(" and the first ")" of the second line (leading blanks allowed; none when unreadable).
// ParentNumber: bytes 24..28 of the second line when it has 29 bytes or more, trimmed of blanks and
// control bytes, and only when exactly five digits remain.
std::string_view MessageNumber(std::string_view headerLine);
std::optional<std::int32_t> RNo(std::string_view secondLine);
std::optional<std::string_view> ParentNumber(std::string_view secondLine);

}  // namespace logven::engine
