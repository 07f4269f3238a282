// The converter of Qt Core ("windows-31j").
#include <QStringDecoder>
#include <QStringEncoder>

#include "ConverterProbe.h"

namespace logven::shiftjis {

struct ConverterProbe::State {
  QStringDecoder decoder{"windows-31j", QStringConverter::Flag::Stateless};
  QStringEncoder encoder{"windows-31j", QStringConverter::Flag::Stateless};
};

ConverterProbe::ConverterProbe() : state_(std::make_unique<State>()) {}
ConverterProbe::~ConverterProbe() = default;

// The converters' error flags stay raised through resetState(), so what is read is judged by what
// comes out, and the writer is replaced after each refusal.
std::optional<char16_t> ConverterProbe::Read(std::string_view bytes) {
  QStringDecoder& decoder = state_->decoder;
  decoder.resetState();
  const QString read = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Qt's converter reads some bytes that start no character as SUB (0x1A), not as U+FFFD; bytes
  // below 0x80 are never asked.
  if (read.size() != 1 || read[0] == QChar::ReplacementCharacter || read[0] == u'\x1A') return std::nullopt;
  return read[0].unicode();
}

std::optional<std::string> ConverterProbe::Write(char16_t c) {
  QStringEncoder& encoder = state_->encoder;
  encoder.resetState();
  const QByteArray written = encoder(QStringView(&c, 1));
  if (encoder.hasError()) {
    encoder = QStringEncoder("windows-31j", QStringConverter::Flag::Stateless);
    return std::nullopt;
  }
  return written.toStdString();
}

}  // namespace logven::shiftjis
