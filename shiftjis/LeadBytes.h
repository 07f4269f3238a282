#pragma once
// Where a Shift-JIS (code page 932) character starts. Texts are raw bytes; positions count bytes.
// A lead byte (0x81-0x9F, 0xE0-0xFC) and the byte after it are one double-byte character; every
// other byte stands alone. Read from a known character start, that settles every byte; read
// backwards, a byte p begins a character exactly when an even number of lead-range bytes stands
// right before it, counted back to the first byte that is not one (which always ends a character).
#include <cstddef>
#include <string>
#include <string_view>

namespace logven::text {

// A byte 0x81..0x9F or 0xE0..0xFC starts a double-byte character.
constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A byte the code page takes as the second byte of a double-byte character.
constexpr bool IsTrailByte(unsigned char b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// The bytes of the character that starts with b: 2 for a lead byte (even at the end of a text,
// where the second byte is missing), else 1.
constexpr std::size_t CharLength(char b) {
  return IsLeadByte(static_cast<unsigned char>(b)) ? 2 : 1;
}

// The lead-range bytes directly before p, counted back no further than floor.
inline std::size_t LeadRunBefore(const char* floor, const char* p) {
  const char* q = p;
  while (q > floor && IsLeadByte(static_cast<unsigned char>(q[-1]))) --q;
  return static_cast<std::size_t>(p - q);
}

// Whether p begins a character, given that floor begins one (floor <= p).
inline bool IsCharStart(const char* floor, const char* p) {
  return LeadRunBefore(floor, p) % 2 == 0;
}

// Calls put(i) for every byte i of text that is not the second byte of a double-byte character.
template <typename Put>
void ForEachSingleOrLeadByte(std::string_view text, Put&& put) {
  for (std::size_t i = 0; i < text.size(); i += CharLength(text[i])) put(i);
}

// 1-based position of the first occurrence of needle in text that does not begin on the second byte
// of a double-byte character (text read from its first byte); 0 when there is none, or when either
// is empty. Bytes are compared exactly.
std::size_t FindAtCharStart(std::string_view needle, std::string_view text);

}  // namespace logven::text
