#include "platform/ShiftJis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace logven::platform {
namespace {

constexpr const char* kCodec = "windows-31j";

QByteArray encodeRaw(QStringView text) {
  QStringEncoder encoder(kCodec);
  return encoder.encode(text);
}

QString decodeRaw(const QByteArray& bytes) {
  QStringDecoder decoder(kCodec);
  return decoder.decode(bytes);
}

// A character has a Shift-JIS form when it comes back unchanged from the bytes it encodes to; the
// converter would otherwise put a substitute or a near look-alike in its place.
bool roundTrips(QStringView text) {
  QByteArray bytes = encodeRaw(text);
  return decodeRaw(bytes) == text;
}

}  // namespace

ShiftJisEncoding encodeShiftJis(const QString& text) {
  ShiftJisEncoding result;
  QByteArray bytes = encodeRaw(text);
  if (decodeRaw(bytes) == text) {
    result.ok = true;
    result.bytes = bytes.toStdString();
    return result;
  }
  // Find the first character that does not survive on its own.
  for (qsizetype i = 0; i < text.size();) {
    qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    QStringView ch = QStringView(text).mid(i, len);
    if (!roundTrips(ch)) {
      result.unconvertible = ch.toString();
      result.position = i;
      return result;
    }
    i += len;
  }
  // Every character survives alone but not the whole (should not happen with a stateless code page).
  result.position = 0;
  result.unconvertible = text.left(1);
  return result;
}

QString decodeShiftJis(std::string_view bytes) {
  return decodeRaw(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool utf8ToShiftJis(std::string_view utf8, std::string& out) {
  ShiftJisEncoding e = encodeShiftJis(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  if (!e.ok) return false;
  out = std::move(e.bytes);
  return true;
}

std::string shiftJisToUtf8(std::string_view bytes) { return decodeShiftJis(bytes).toStdString(); }

}  // namespace logven::platform
