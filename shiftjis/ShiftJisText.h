#pragma once
// Shift-JIS (code page 932) <-> UTF-8, for programs without Qt's strings (the command line). The
// rules are those of CodePageTable; ShiftJisQString.h gives the same for QString.
#include <optional>
#include <string>
#include <string_view>

namespace logven::shiftjis {

struct Encoded {
  bool ok = false;
  std::string bytes;          // the Shift-JIS text when ok
  std::string unconvertible;  // else the first character without a Shift-JIS form, as in the input
  std::size_t position = 0;   // and the index of its first byte in the input
};

// The whole text, or a refusal naming the first character without a Shift-JIS form. A byte that is
// not well-formed UTF-8 counts as such a character.
Encoded Utf8ToShiftJis(std::string_view utf8);
// For names shown in result lines: each character without a Shift-JIS form becomes "?".
std::string Utf8ToShiftJisLenient(std::string_view utf8);
// For text taken from a log in UTF-8: appended to out, each character without a Shift-JIS form, and
// each byte that starts no character, as the geta mark 〓 (0x81AC).
void AppendUtf8AsShiftJis(std::string_view utf8, std::string& out);
// The whole text in UTF-8; none when some byte starts no character.
std::optional<std::string> ShiftJisToUtf8Whole(std::string_view bytes);
// For showing: each byte that starts no character becomes U+FFFD.
std::string ShiftJisToUtf8(std::string_view bytes);
// The same appended to out, whose storage is reused from call to call (millions of summary lines).
void AppendShiftJisAsUtf8(std::string_view bytes, std::string& out);

}  // namespace logven::shiftjis
