#pragma once
// Code page 932 as two lookup tables, read once from the host's converter. Every conversion between
// Shift-JIS and Unicode in the program goes through them, so one rule holds everywhere:
// - a byte below 0x80 is the ASCII character of that number;
// - a lead byte and the byte after it are one character when the converter reads them as one; a
//   byte that starts no character (a lead byte at the end, or before a byte that cannot follow it)
//   reads as nothing, and the byte after it is read on its own;
// - a character has a Shift-JIS form only when some bytes read as exactly that character, with
//   seven exceptions: the characters Linux input methods type in place of the code page's own
//   (U+301C 〜 for U+FF5E ～, U+2212, U+2016, U+00A2, U+00A3, U+00AC, U+2014) are written as the
//   code page's bytes for them, which read back as the code page's characters. Any other character
//   the converter would write as another one's bytes (U+00A5 ¥ as a backslash) has none: nothing
//   else is ever silently replaced.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shiftjis/LeadBytes.h"

namespace logven::shiftjis {

class CodePageTable {
 public:
  static constexpr char16_t kNone = 0xFFFF;  // never a character of code page 932

  // The table of the converter this library was built with, read on first use.
  static const CodePageTable& Get();

  // The character of a byte that is not a lead byte; kNone when it is none.
  char16_t Single(unsigned char b) const { return single_[b]; }
  // The character of a lead byte and the byte after it; kNone when they are none.
  char16_t Pair(unsigned char lead, unsigned char trail) const { return pair_[lead * 256u + trail]; }
  // Appends the bytes of c and gives true; false (out untouched) when c has no Shift-JIS form.
  bool AppendBytes(char32_t c, std::string& out) const;

  // The character that starts at bytes[i] (kNone when that byte starts none) and how many bytes
  // it takes: 2 for a lead byte and the byte after it that read as one, else 1.
  std::size_t Next(std::string_view bytes, std::size_t i, char16_t& c) const {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!text::IsLeadByte(b)) {
      c = Single(b);
      return 1;
    }
    c = i + 1 < bytes.size() ? Pair(b, static_cast<unsigned char>(bytes[i + 1])) : kNone;
    return c == kNone ? 1 : 2;
  }

  // A character in UTF-8: its bytes, then their count (1 to 3).
  struct Utf8Form {
    char bytes[3];
    std::uint8_t size;
  };
  // What Next reads at bytes[i], in UTF-8 (U+FFFD for a byte that starts no character), and how many
  // bytes it takes.
  std::size_t NextUtf8(std::string_view bytes, std::size_t i, Utf8Form& form) const {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (text::IsLeadByte(b) && i + 1 < bytes.size()) {
      form = pairUtf8_[b * 256u + static_cast<unsigned char>(bytes[i + 1])];
      if (form.size != 0) return 2;
    } else if (!text::IsLeadByte(b)) {
      form = singleUtf8_[b];
      if (form.size != 0) return 1;
    }
    form = kReplacement;
    return 1;
  }

  // Reads bytes from the first: put(char16_t) for every character, put(kNone) for every byte that
  // starts none. True when every byte was part of a character.
  template <typename Put>
  bool Read(std::string_view bytes, Put&& put) const {
    bool whole = true;
    char16_t c = kNone;
    for (std::size_t i = 0; i < bytes.size();) {
      i += Next(bytes, i, c);
      if (c == kNone) whole = false;
      put(c);
    }
    return whole;
  }

 private:
  CodePageTable();
  std::array<char16_t, 256> single_{};
  std::vector<char16_t> pair_;       // by lead * 256 + trail
  std::vector<std::uint16_t> form_;  // by character: 0 none, below 0x100 one byte, else lead, trail
  // single_ and pair_ in UTF-8, size 0 for none: a conversion to UTF-8 takes each character's bytes
  // whole instead of working them out.
  static constexpr Utf8Form kReplacement = {{'\xEF', '\xBF', '\xBD'}, 3};
  std::array<Utf8Form, 256> singleUtf8_{};
  std::vector<Utf8Form> pairUtf8_;
};

}  // namespace logven::shiftjis
