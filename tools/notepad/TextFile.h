#pragma once
// Reading and writing the editor's files: Shift-JIS by default, UTF-8 when the file starts with a
// byte-order mark or reads as UTF-8 throughout. Line ends become "\n" while editing and go back as
// they were found.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteSource.h"

namespace logven::notepad {

enum class TextEncoding { ShiftJis, Utf8Bom, Utf8 };
enum class LineEnding { CrLf, Lf, Cr };

struct TextFormat {
  TextEncoding encoding = TextEncoding::ShiftJis;
  LineEnding lineEnding = LineEnding::CrLf;
  bool operator==(const TextFormat&) const = default;
};

// A line whose characters have bytes of their own that the encoding would not write for them:
// code page 932 has two codes for some characters (the NEC-selected IBM extensions and the NEC
// duplicates, such as 髙 at 0xEEE0 and 0xFBFC, ≒ at 0x8790 and 0x81E0) and writes the later one.
// What the user does not change is written back in the bytes it had.
struct KeptLine {
  int line = 0;      // from 0
  QString text;      // as read
  QByteArray bytes;  // as read, without the line end
};

struct DecodedText {
  QString text;  // line ends are "\n"
  TextFormat format;
  // Bytes that are no character: saving would change them, so the editor opens read-only.
  bool lossy = false;
  std::vector<KeptLine> kept;
};

// The encoding comes from the byte-order mark, else from whether the bytes are UTF-8 with at least
// one character beyond ASCII (complete false: the bytes are the head of a longer file, and may end
// inside a character); the line ending from the first line end found (CR LF when there is none).
TextFormat detectFormat(const QByteArray& bytes, bool complete = true);
// Bytes before the text: 3 for the byte-order mark of UTF-8, else 0.
int textStart(const TextFormat& format);

DecodedText decodeText(const QByteArray& bytes);

struct EncodeResult {
  QByteArray bytes;
  QString badCharacter;  // the first character the encoding cannot hold; empty on success
  int line = 0;          // and where it is: line and column from 1 (columns as CellGrid.h counts)
  std::int64_t column = 0;
  bool ok() const { return badCharacter.isEmpty(); }
};
EncodeResult encodeText(const QString& text, const TextFormat& format);

// One line to write: its text, and the line as it was read when it had bytes of its own.
struct LineToWrite {
  QString text;
  const KeptLine* original = nullptr;
};
// The lines joined by the format's line ending. A line's characters that are as they were read
// (the same text before and after the changed part) keep their bytes.
EncodeResult encodeLines(const std::vector<LineToWrite>& lines, const TextFormat& format);
// The message for a text the encoding refused.
QString refusalText(const EncodeResult& refused, const TextFormat& format);

// Writes a temporary file beside the target and renames it over the target, so a failed save
// leaves the old file whole. Returns a Japanese message for the user, empty on success.
QString saveTextFile(const QString& path, const QString& text, const TextFormat& format);
QString saveTextFile(const QString& path, const std::vector<LineToWrite>& lines, const TextFormat& format);
// The same for bytes already encoded.
QString writeFileText(const QString& path, const std::string& bytes);

// The message for a path that could not be opened (shown: the path as the user reads it).
QString openFailureText(const QString& shown, const OpenFailure& failure);

// "Shift-JIS (CR LF)" and the like, for the status bar.
QString describeFormat(const TextFormat& format);

}  // namespace logven::notepad
