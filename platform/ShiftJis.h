#pragma once
// Conversion between Shift-JIS bytes (Windows code page 932, Qt's "windows-31j") and Unicode, used
// only at the window and command-line boundary. Encoding never replaces a character silently: a
// character without a Shift-JIS form makes the whole conversion fail and is reported.
#include <QString>
#include <string>
#include <string_view>

namespace logven::platform {

struct ShiftJisEncoding {
  bool ok = false;
  std::string bytes;     // the Shift-JIS text when ok
  QString unconvertible; // the first character (one code point) without a Shift-JIS form
  qsizetype position = -1;  // its index in the input (UTF-16 units)
};

ShiftJisEncoding encodeShiftJis(const QString& text);
// Decoding shows undecodable bytes as U+FFFD; it is for display only.
QString decodeShiftJis(std::string_view bytes);

// Short forms: UTF-8 <-> Shift-JIS. toShiftJis gives false (and leaves out untouched) when a
// character has no Shift-JIS form.
bool utf8ToShiftJis(std::string_view utf8, std::string& out);
std::string shiftJisToUtf8(std::string_view bytes);

}  // namespace logven::platform
