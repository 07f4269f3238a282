#pragma once
// Shift-JIS byte rules shared by all matching. Texts are raw bytes (code page 932) held in
// std::string or std::string_view; positions count bytes.
#include <string>
#include <string_view>

namespace logven::engine {

// A byte 0x81..0x9F or 0xE0..0xFC starts a double-byte character; the byte after it is its second byte.
constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// ASCII a..z become A..Z, except where the byte is the second byte of a double-byte character.
// Half-width katakana and double-byte letters stay as they are.
std::string UpperText(std::string_view text);

// 1-based position of the first occurrence of needle in text that does not begin on the second byte
// of a double-byte character (text read from its first byte); 0 when there is none, or when either
// is empty. Bytes are compared exactly.
std::size_t FindText(std::string_view needle, std::string_view text);

}  // namespace logven::engine
