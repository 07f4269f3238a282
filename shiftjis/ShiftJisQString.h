#pragma once
// Shift-JIS (code page 932) <-> QString, for the windows and the helper programs. The rules are
// those of CodePageTable, the same as ShiftJisText.h's for UTF-8.
#include <QString>
#include <string>
#include <string_view>

namespace logven::shiftjis {

struct QEncoded {
  bool ok = false;
  std::string bytes;        // the Shift-JIS text when ok
  QString unconvertible;    // else the first character (one code point) without a Shift-JIS form
  qsizetype position = -1;  // and its index in the input (UTF-16 units)
};

// The whole text, or a refusal naming the first character without a Shift-JIS form.
QEncoded EncodeShiftJis(QStringView text);
// Each byte that starts no character becomes U+FFFD; whole (when given) tells whether there was none.
QString DecodeShiftJis(std::string_view bytes, bool* whole = nullptr);

}  // namespace logven::shiftjis
