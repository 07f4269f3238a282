#pragma once
// Reading and writing the editor's files: Shift-JIS by default, UTF-8 when the file starts with a
// byte-order mark or reads as UTF-8 throughout. Line ends become "\n" while editing and go back as
// they were found.
#include <QByteArray>
#include <QString>

namespace logven::notepad {

enum class TextEncoding { ShiftJis, Utf8Bom, Utf8 };
enum class LineEnding { CrLf, Lf, Cr };

struct TextFormat {
  TextEncoding encoding = TextEncoding::ShiftJis;
  LineEnding lineEnding = LineEnding::CrLf;
  bool operator==(const TextFormat&) const = default;
};

struct DecodedText {
  QString text;  // line ends are "\n"
  TextFormat format;
  // Some bytes do not come back the same through the encoding (bytes with no character, or a
  // character with two codes): saving would change them, so the editor opens read-only.
  bool lossy = false;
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
  bool ok() const { return badCharacter.isEmpty(); }
};
EncodeResult encodeText(const QString& text, const TextFormat& format);

struct LoadResult {
  DecodedText document;
  QString error;  // a Japanese message for the user; empty on success
  bool ok() const { return error.isEmpty(); }
};
LoadResult loadTextFile(const QString& path);

// Writes a temporary file beside the target and renames it over the target, so a failed save
// leaves the old file whole. Returns a Japanese message for the user, empty on success.
QString saveTextFile(const QString& path, const QString& text, const TextFormat& format);

// "Shift-JIS (CR LF)" and the like, for the status bar.
QString describeFormat(const TextFormat& format);

}  // namespace logven::notepad
