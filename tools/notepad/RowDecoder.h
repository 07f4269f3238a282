#pragma once
// Turns the bytes of one row into the characters shown, one character at a time, and keeps for each
// character the byte it came from, so that highlights, the cursor and selections found in bytes land
// on the right characters. Shift-JIS is read as Windows code page 932 (windows-31j: half-width kana,
// NEC and IBM extensions). A byte that is no character shows as a mark of its own, and a control
// byte (NUL and the like, but not TAB) as the letter of its caret notation in the colours of a
// mark, so nothing in the file goes unseen and no control byte looks like a missing glyph.
#include <QString>
#include <string_view>
#include <utility>
#include <vector>

#include "RowRules.h"

namespace logven::notepad {

inline constexpr char16_t kUndecodableMark = u'\uFFFD';

// A control character that has no picture of its own: NUL to US but TAB, and DEL.
constexpr bool isControlChar(char32_t c) {
  return (c < 0x20 && c != u'\t') || c == 0x7F;
}
// Fonts draw no picture of a control byte (U+2400 and the like come out as the box of a missing
// glyph): the byte shows as the letter of its caret notation, NUL as "@", ESC as "[", DEL as "?",
// drawn in the colours of a mark, in the display and the editor alike.
constexpr char16_t controlPicture(char32_t c) {
  return c == 0x7F ? u'?' : static_cast<char16_t>(0x40 + c);
}

struct DecodedRow {
  QString text;
  // byteOfChar[i]: where character i (a UTF-16 unit) begins in the row's bytes; one entry more
  // than text has, holding the row's length.
  std::vector<int> byteOfChar;
  // Characters [first, end) shown as marks for bytes that are no character, and as the letters of
  // control bytes.
  std::vector<std::pair<int, int>> undecodable;
  std::vector<std::pair<int, int>> controls;

  // The character that holds byte b of the row (b == length gives text.size()).
  int charAt(int b) const;
};

DecodedRow decodeRow(std::string_view bytes, CharSet chars);

}  // namespace logven::notepad
