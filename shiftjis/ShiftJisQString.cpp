#include "ShiftJisQString.h"

#include "CodePageTable.h"

namespace logven::shiftjis {

QEncoded EncodeShiftJis(QStringView text) {
  const CodePageTable& table = CodePageTable::Get();
  QEncoded result;
  result.bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype length = pair ? 2 : 1;
    // A lone surrogate is no character and has no form: U+D800 and the like are never read.
    const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    if (!table.AppendBytes(c, result.bytes)) {
      return QEncoded{false, {}, text.mid(i, length).toString(), i};
    }
    i += length;
  }
  result.ok = true;
  return result;
}

QString DecodeShiftJis(std::string_view bytes, bool* whole) {
  // Never more characters than bytes.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* to = out.data();
  const bool all = CodePageTable::Get().Read(
      bytes, [&to](char16_t c) { *to++ = QChar(c == CodePageTable::kNone ? char16_t{0xFFFD} : c); });
  out.truncate(to - out.constData());
  if (whole != nullptr) *whole = all;
  return out;
}

}  // namespace logven::shiftjis
