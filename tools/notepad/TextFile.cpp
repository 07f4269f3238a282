#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/SystemErrorText.h"
#include "shiftjis/ShiftJisQString.h"

namespace logven::notepad {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// CR and LF are single bytes in both encodings and never the second byte of a Shift-JIS character.
LineEnding firstLineEnding(const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') return LineEnding::Lf;
    if (bytes[i] == '\r') return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? LineEnding::CrLf : LineEnding::Cr;
  }
  return LineEnding::CrLf;
}

// Well-formed UTF-8 holding at least one character beyond ASCII. A Shift-JIS text of any length
// almost never is: its lead bytes 0x81-0x9F cannot begin a UTF-8 character.
bool readsAsUtf8(const QByteArray& bytes, bool complete) {
  bool beyondAscii = false;
  const auto n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    if (b >= 0xC2 && b <= 0xDF)
      length = 2;
    else if (b >= 0xE0 && b <= 0xEF)
      length = 3;
    else if (b >= 0xF0 && b <= 0xF4)
      length = 4;
    else
      return false;
    for (int k = 1; k < length; ++k) {
      if (i + k >= n) return !complete && beyondAscii;  // the head ends inside a character
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    beyondAscii = true;
    i += length;
  }
  return beyondAscii;
}

// CR LF, lone CR and lone LF all become "\n". Works on raw buffers: result files can be large.
QString unifyLineEnds(const QString& text) {
  QString out(text.size(), Qt::Uninitialized);
  const QChar* in = text.constData();
  const QChar* end = in + text.size();
  QChar* to = out.data();
  while (in != end) {
    if (*in == u'\r') {
      *to++ = u'\n';
      if (++in != end && *in == u'\n') ++in;
    } else {
      *to++ = *in++;
    }
  }
  out.truncate(to - out.constData());
  return out;
}

QString applyLineEnding(const QString& text, LineEnding ending) {
  if (ending == LineEnding::Lf) return text;
  if (ending == LineEnding::Cr) return QString(text).replace(u'\n', u'\r');
  const qsizetype lines = text.count(u'\n');
  QString out(text.size() + lines, Qt::Uninitialized);
  QChar* to = out.data();
  for (const QChar c : text) {
    if (c == u'\n') *to++ = u'\r';
    *to++ = c;
  }
  return out;
}

// Raw encoding without line-end handling; on failure reports the first character that failed.
EncodeResult encodeRaw(const QString& text, TextEncoding encoding) {
  EncodeResult result;
  if (encoding != TextEncoding::ShiftJis) {
    QStringEncoder enc(QStringEncoder::Utf8);
    result.bytes = (encoding == TextEncoding::Utf8Bom ? kUtf8Bom : QByteArray()) + QByteArray(enc(text));
    if (enc.hasError()) result.badCharacter = QStringLiteral("?");  // only lone surrogates get here
    return result;
  }
  shiftjis::QEncoded encoded = shiftjis::EncodeShiftJis(text);
  if (encoded.ok) {
    result.bytes = QByteArray(encoded.bytes.data(), static_cast<qsizetype>(encoded.bytes.size()));
  } else {
    result.badCharacter = encoded.unconvertible;
  }
  return result;
}

}  // namespace

TextFormat detectFormat(const QByteArray& bytes, bool complete) {
  TextFormat format;
  if (bytes.startsWith(kUtf8Bom)) {
    format.encoding = TextEncoding::Utf8Bom;
  } else if (readsAsUtf8(bytes, complete)) {
    format.encoding = TextEncoding::Utf8;
  }
  format.lineEnding = firstLineEnding(bytes);
  return format;
}

int textStart(const TextFormat& format) {
  return format.encoding == TextEncoding::Utf8Bom ? static_cast<int>(kUtf8Bom.size()) : 0;
}

DecodedText decodeText(const QByteArray& bytes) {
  DecodedText doc;
  doc.format = detectFormat(bytes);
  QString raw;
  bool decodeError = false;
  if (doc.format.encoding != TextEncoding::ShiftJis) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    raw = dec(bytes.mid(textStart(doc.format)));
    decodeError = dec.hasError();
  } else {
    bool whole = false;
    raw = shiftjis::DecodeShiftJis(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &whole);
    decodeError = !whole;
  }
  // Line ends can be handled on the decoded text: CR and LF stay themselves in both encodings.
  const EncodeResult back = encodeRaw(raw, doc.format.encoding);
  doc.lossy = decodeError || !back.ok() || back.bytes != bytes;
  doc.text = unifyLineEnds(raw);
  return doc;
}

EncodeResult encodeText(const QString& text, const TextFormat& format) {
  return encodeRaw(applyLineEnding(text, format.lineEnding), format.encoding);
}

LoadResult loadTextFile(const QString& path) {
  LoadResult result;
  const QFileInfo info(path);
  if (!info.exists()) {
    result.error = QStringLiteral("ファイル「%1」が見つかりません。").arg(path);
    return result;
  }
  if (info.isDir()) {
    result.error = QStringLiteral("「%1」はフォルダーです。テキストファイルを指定してください。").arg(path);
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error =
        QStringLiteral("ファイル「%1」を開けません。\n%2").arg(path, platform::systemErrorText(file.errorString()));
    return result;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.error =
        QStringLiteral("ファイル「%1」を読み込めません。\n%2").arg(path, platform::systemErrorText(file.errorString()));
    return result;
  }
  result.document = decodeText(bytes);
  return result;
}

QString saveTextFile(const QString& path, const QString& text, const TextFormat& format) {
  const EncodeResult encoded = encodeText(text, format);
  if (!encoded.ok()) {
    const QString name =
        format.encoding == TextEncoding::ShiftJis ? QStringLiteral("シフトJIS") : QStringLiteral("UTF-8");
    return QStringLiteral(
               "「%1」は%2で表せない文字のため、保存できません。\n"
               "この文字を削除するか、別の文字に置き換えてください。")
        .arg(encoded.badCharacter, name);
  }
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("ファイル「%1」に保存できません。\n%2")
        .arg(path, platform::systemErrorText(file.errorString()));
  }
  if (file.write(encoded.bytes) != encoded.bytes.size() || !file.commit()) {
    file.cancelWriting();
    return QStringLiteral("ファイル「%1」に保存できません。\n%2")
        .arg(path, platform::systemErrorText(file.errorString()));
  }
  return {};
}

QString describeFormat(const TextFormat& format) {
  QString enc = QStringLiteral("Shift-JIS");
  if (format.encoding == TextEncoding::Utf8Bom) enc = QStringLiteral("UTF-8 (BOM付き)");
  if (format.encoding == TextEncoding::Utf8) enc = QStringLiteral("UTF-8");
  QString eol;
  switch (format.lineEnding) {
    case LineEnding::CrLf:
      eol = QStringLiteral("CR LF");
      break;
    case LineEnding::Lf:
      eol = QStringLiteral("LF");
      break;
    case LineEnding::Cr:
      eol = QStringLiteral("CR");
      break;
  }
  return enc + QStringLiteral("　") + eol;
}

}  // namespace logven::notepad
