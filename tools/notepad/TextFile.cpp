/*
 * Reads and writes the notepad's text files. decodeText guesses the encoding and the first line
 * ending, decodes the bytes, and encodes them again to see whether they round-trip. For Shift-JIS
 * it records the lines that do not round-trip, so their original bytes can be written back. Saving
 * splits the text at "\n", encodes each line (reusing kept bytes where the text is unchanged),
 * joins the lines with the chosen line end and writes the result atomically. A character the
 * encoding cannot hold stops the save with a message naming its line and column.
 */
#include "TextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

#include "CellGrid.h"
#include "PathNames.h"
#include "platform/AtomicWrite.h"
#include "platform/SystemErrorText.h"
#include "shiftjis/CodePageTable.h"
#include "shiftjis/LineEnds.h"
#include "shiftjis/ShiftJisQString.h"
#include "shiftjis/Utf8Char.h"

namespace logven::notepad {
namespace {

// The three bytes of a UTF-8 byte order mark, shared by detection, the text start offset and
// saving.
const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// CR and LF are single bytes in both encodings and never the second byte of a Shift-JIS character.
LineEnding firstLineEnding(const QByteArray& bytes) {
  const char* const end = bytes.constData() + bytes.size();
  const char* at = text::FindLineEnd(bytes.constData(), end);
  if (at == end) return LineEnding::CrLf;
  if (*at == '\n') return LineEnding::Lf;
  // A CR followed by LF counts as CR LF; a CR at the very end or before any other byte counts as a
  // lone CR.
  return text::LineEndLength(at, end) == 2 ? LineEnding::CrLf : LineEnding::Cr;
}

// Well-formed UTF-8 holding at least one character beyond ASCII. A Shift-JIS text of any length
// almost never is: its lead bytes 0x81-0x9F cannot begin a UTF-8 character.
bool readsAsUtf8(const QByteArray& bytes, bool complete) {
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  bool beyondAscii = false;
  char32_t c = 0;
  for (std::size_t i = 0; i < view.size();) {
    const std::size_t n = text::Utf8CharAt(view, i, c);
    // With complete false the bytes may be only a file's head, so a failure there is still
    // accepted if Utf8CutAt says so and a character beyond ASCII was already seen; pure ASCII
    // never reads as UTF-8.
    if (n == 0) return !complete && beyondAscii && text::Utf8CutAt(view, i);  // the head may end inside one
    beyondAscii = beyondAscii || n > 1;
    i += n;
  }
  return beyondAscii;
}

// CR LF, lone CR and lone LF all become "\n". Works on raw buffers: result files can be large.
QString unifyLineEnds(const QString& text) {
  // The output is never longer than the input, since each line end shrinks to one unit, so it is
  // sized to the input and truncated at the end.
  QString out(text.size(), Qt::Uninitialized);
  const auto* in = text.utf16();
  const auto* const end = in + text.size();
  QChar* to = out.data();
  while (in != end) {
    if (text::IsLineEnd(*in)) {
      *to++ = u'\n';
      in += text::LineEndLength(in, end);
    } else {
      *to++ = QChar(*in++);
    }
  }
  out.truncate(to - out.constData());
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

// The lines whose bytes the encoding would not write again (Shift-JIS, every byte decoded).
std::vector<KeptLine> keptLines(const QByteArray& bytes) {
  std::vector<KeptLine> kept;
  int line = 0;
  const char* const first = bytes.constData();
  const char* const last = first + bytes.size();
  // The loop runs once more after the last line end, so a text ending in a line end yields a final
  // empty line, matching how the text splits at "\n".
  for (qsizetype start = 0; start <= bytes.size(); ++line) {
    const qsizetype end = text::FindLineEnd(first + start, last) - first;
    const QByteArray lineBytes = bytes.mid(start, end - start);
    const QString text = shiftjis::DecodeShiftJis(std::string_view(lineBytes.constData(), lineBytes.size()));
    // A line is kept only when decoding it and encoding it again changes its bytes; it keeps its
    // line index counted from 0, its decoded text and its original bytes.
    if (encodeRaw(text, TextEncoding::ShiftJis).bytes != lineBytes) kept.push_back({line, text, lineBytes});
    if (end >= bytes.size()) break;
    start = end + static_cast<qsizetype>(text::LineEndLength(first + end, last));
  }
  return kept;
}

// The bytes of the first `count` characters of a Shift-JIS line that decodes whole, or of the
// characters from `count` on.
qsizetype byteOfCharacter(const QByteArray& bytes, qsizetype count) {
  const shiftjis::CodePageTable& table = shiftjis::CodePageTable::Get();
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  std::size_t at = 0;
  char16_t c = 0;
  // Next yields one char16_t per step, so each UTF-16 unit counts as one character; for example,
  // "A" followed by a two-byte character with count 2 gives 3.
  for (; count > 0 && at < view.size(); --count) at += table.Next(view, at, c);
  return static_cast<qsizetype>(at);
}

// One line: its kept bytes where the text is as it was, the encoding's elsewhere.
EncodeResult encodeLine(const LineToWrite& line, TextEncoding encoding) {
  const KeptLine* was = encoding == TextEncoding::ShiftJis ? line.original : nullptr;
  if (!was) return encodeRaw(line.text, encoding);
  if (was->text == line.text) {
    EncodeResult same;
    same.bytes = was->bytes;
    return same;
  }
  const QString& now = line.text;
  // Only the changed middle is encoded again, and the common head and tail keep their original
  // bytes. Example: "abXcd" edited to "abYYcd" gives head 2 and tail 2, so only "YY" is encoded.
  qsizetype head = 0;
  while (head < now.size() && head < was->text.size() && now[head] == was->text[head]) ++head;
  qsizetype tail = 0;
  // The tail is bounded by what remains after head in both strings, so head and tail never
  // overlap, even when one text is a prefix of the other.
  while (tail < now.size() - head && tail < was->text.size() - head &&
         now[now.size() - 1 - tail] == was->text[was->text.size() - 1 - tail])
    ++tail;
  EncodeResult middle = encodeRaw(now.mid(head, now.size() - head - tail), encoding);
  if (!middle.ok()) return middle;
  const qsizetype headBytes = byteOfCharacter(was->bytes, head);
  const qsizetype tailFrom = byteOfCharacter(was->bytes, was->text.size() - tail);
  middle.bytes = was->bytes.left(headBytes) + middle.bytes + was->bytes.mid(tailFrom);
  return middle;
}

QByteArray lineEndBytes(LineEnding ending) {
  switch (ending) {
    case LineEnding::CrLf:
      return QByteArrayLiteral("\r\n");
    case LineEnding::Cr:
      return QByteArrayLiteral("\r");
    case LineEnding::Lf:
      break;
  }
  return QByteArrayLiteral("\n");
}

}  // namespace

TextFormat detectFormat(const QByteArray& bytes, bool complete) {
  TextFormat format;
  // A BOM wins outright; otherwise UTF-8 is chosen only when readsAsUtf8 accepts the bytes, and
  // the default encoding stays in every other case.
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
  // Loss is judged by encoding the decoded text back. For UTF-8 any byte difference is lossy; for
  // Shift-JIS a difference is allowed and handled through kept lines instead.
  doc.lossy = decodeError || !back.ok() || (back.bytes != bytes && doc.format.encoding != TextEncoding::ShiftJis);
  doc.text = unifyLineEnds(raw);
  // A text that is not lossy yet does not round-trip can only be Shift-JIS, so kept lines are
  // gathered in that case alone.
  if (!doc.lossy && back.bytes != bytes) doc.kept = keptLines(bytes);
  return doc;
}

EncodeResult encodeText(const QString& text, const TextFormat& format) {
  std::vector<LineToWrite> lines;
  // Splitting gives one more line than there are line ends, so a text ending in "\n" writes a
  // final line end followed by nothing.
  for (const QString& line : text.split(u'\n')) lines.push_back({line, nullptr});
  return encodeLines(lines, format);
}

EncodeResult encodeLines(const std::vector<LineToWrite>& lines, const TextFormat& format) {
  EncodeResult out;
  // The BOM is written once at the front, and the lines are then encoded as plain UTF-8, so it is
  // never repeated.
  if (format.encoding == TextEncoding::Utf8Bom) out.bytes = kUtf8Bom;
  const QByteArray end = lineEndBytes(format.lineEnding);
  const TextEncoding encoding = format.encoding == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : format.encoding;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const EncodeResult line = encodeLine(lines[i], encoding);
    if (!line.ok()) {
      const QString& text = lines[i].text;
      // When the refused character is not found, at is -1, left(0) is empty and the reported
      // column is 1.
      const qsizetype at = text.indexOf(line.badCharacter);
      EncodeResult refused;
      refused.badCharacter = line.badCharacter;
      refused.line = static_cast<int>(i) + 1;
      // The column counts the display columns before the character using the grid's widths, plus
      // one to make it 1-based, as the line number is.
      refused.column = columnAfter(QStringView(text).left(std::max<qsizetype>(0, at)), 0,
                                   [&text](qsizetype k) { return columnsAtUnit(text, k); }) +
                       1;
      return refused;
    }
    if (i > 0) out.bytes += end;
    out.bytes += line.bytes;
  }
  return out;
}

QString refusalText(const EncodeResult& refused, const TextFormat& format) {
  const QString name =
      format.encoding == TextEncoding::ShiftJis ? QStringLiteral("シフトJIS") : QStringLiteral("UTF-8");
  return QStringLiteral(
             "%1 行目 %2 列目の「%3」は%4で表せない文字のため、保存できません。\n"
             "この文字を削除するか、別の文字に置き換えてください。")
      .arg(refused.line)
      .arg(refused.column)
      .arg(refused.badCharacter, name);
}

QString saveTextFile(const QString& path, const QString& text, const TextFormat& format) {
  std::vector<LineToWrite> lines;
  for (const QString& line : text.split(u'\n')) lines.push_back({line, nullptr});
  return saveTextFile(path, lines, format);
}

QString saveTextFile(const QString& path, const std::vector<LineToWrite>& lines, const TextFormat& format) {
  const EncodeResult encoded = encodeLines(lines, format);
  if (!encoded.ok()) return refusalText(encoded, format);
  return writeFileText(path, encoded.bytes.toStdString());
}

QString writeFileText(const QString& path, const std::string& bytes) {
  // errno is cleared first, so a failure that sets no errno is reported as EIO rather than as a
  // stale code.
  errno = 0;
  if (platform::writeFileAtomically(pathBytes(path), bytes)) return {};
  return QStringLiteral("ファイル「%1」に保存できません。\n%2")
      .arg(shownPath(path), platform::systemErrorText(errno ? errno : EIO));
}

QString openFailureText(const QString& shown, const OpenFailure& failure) {
  switch (failure.kind) {
    case OpenFailure::Missing:
      return QStringLiteral("ファイル「%1」が見つかりません。").arg(shown);
    case OpenFailure::Folder:
      return QStringLiteral("「%1」はフォルダーです。テキストファイルを指定してください。").arg(shown);
    case OpenFailure::NotRegular:
      return QStringLiteral("「%1」は通常のファイルではない（名前付きパイプやデバイスなど）ため、開けません。")
          .arg(shown);
    case OpenFailure::System:
    case OpenFailure::None:
      break;
  }
  return QStringLiteral("ファイル「%1」を開けません。\n%2").arg(shown, platform::systemErrorText(failure.errnum));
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
