/*
 * Converts between UTF-8 and code page 932 through Qt's string converters. The strict encoder
 * first tries the whole text and, only when that fails, goes character by character to name the
 * first refused one. The lenient encoder always goes character by character and puts "?" for each
 * refusal. Decoding reuses one stateless decoder for every call.
 */
#include "TextConvert.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace logven::cli {

namespace {
constexpr const char* kCodec = "windows-31j";

bool EncodeOne(const QString& text, std::string& out) {
  // A new encoder for each call, so an error from one piece cannot show up in the next.
  QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) return false;
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return false;
  out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}
}  // namespace

Encoded Utf8ToShiftJis(std::string_view utf8) {
  Encoded result;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  if (EncodeOne(text, result.bytes)) {
    result.ok = true;
    return result;
  }
  // Find the first character that the converter refuses, to name it.
  std::string ignored;
  for (qsizetype i = 0; i < text.size();) {
    // A high surrogate with any unit after it is tried together with that unit, so a character
    // outside the BMP is encoded whole. A lone surrogate at the end is tried alone.
    const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QString one = text.mid(i, len);
    if (!EncodeOne(one, ignored)) {
      result.offending = one.toStdString();
      break;
    }
    i += len;
  }
  // A refused text never gives partial bytes.
  result.bytes.clear();
  return result;
}

std::string Utf8ToShiftJisLenient(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string out, piece;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    out += EncodeOne(text.mid(i, len), piece) ? piece : std::string("?");
    i += len;
  }
  return out;
}

std::string ShiftJisToUtf8(std::string_view bytes) {
  // The decoder is built on first use and shared by every call; being stateless, it lets no bytes
  // left over at one call's end join the next call's text.
  static QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);  // opened once, reused per line
  const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return text.toStdString();
}

}  // namespace logven::cli
