#include "mainwin/SjisText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace logven::mainwin {

namespace {
constexpr const char* kCodec = "windows-31j";
}

QString SjisToQString(const std::string& bytes) {
  QStringDecoder decoder(kCodec);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::string> QStringToSjis(const QString& text) {
  QStringEncoder encoder(kCodec);
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return std::nullopt;
  return bytes.toStdString();
}

QString FirstUnencodable(const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QString ch = text.mid(i, len);
    if (!QStringToSjis(ch)) return ch;
    i += len;
  }
  return {};
}

QString PathToQString(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string QStringToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace logven::mainwin
