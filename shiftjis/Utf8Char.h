#pragma once
// UTF-8, one character at a time, strictly: only the shortest form of a code point up to U+10FFFF
// that is no surrogate is a character. A stray continuation byte, a cut or overlong sequence, a
// surrogate (CESU-8) or a byte 0xC0, 0xC1, 0xF5-0xFF starts none.
#include <cstddef>
#include <string>
#include <string_view>

namespace logven::text {

// A byte that continues a character (10xxxxxx): never where one begins.
constexpr bool IsUtf8Continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character that starts at in[i], with its code point in cp; 0
// when none starts there.
std::size_t Utf8CharAt(std::string_view in, std::size_t i, char32_t& cp);

// Whether in is well-formed UTF-8 throughout with at least one character beyond ASCII: text that is
// UTF-8 rather than Shift-JIS, whose kana and most kanji begin with a byte no UTF-8 character begins
// with.
bool IsUtf8BeyondAscii(std::string_view in);

// Whether in[i..] (at least one byte, running to the end of in) is the start of a well-formed
// character whose remaining bytes lie past the end: a text cut in the middle of a character.
bool Utf8CutAt(std::string_view in, std::size_t i);

// Writes c (a code point up to U+10FFFF, no surrogate) as UTF-8 at to; gives the end (at most four
// bytes are written).
inline char* PutUtf8(char32_t c, char* to) {
  if (c < 0x80) {
    *to++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *to++ = static_cast<char>(0xC0 | (c >> 6));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *to++ = static_cast<char>(0xE0 | (c >> 12));
    *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *to++ = static_cast<char>(0xF0 | (c >> 18));
    *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return to;
}

inline void AppendUtf8(char32_t c, std::string& out) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(PutUtf8(c, bytes) - bytes));
}

}  // namespace logven::text
