#pragma once
// Reading and writing the editor's files: Shift-JIS by default, UTF-8 when the file starts
// with a byte-order mark. Line ends become "\n" while editing and go back as they were found.
#include <QByteArray>
#include <QString>

namespace logven::notepad {

enum class TextEncoding { ShiftJis, Utf8Bom };
enum class LineEnding { CrLf, Lf, Cr };

struct TextFormat {
    TextEncoding encoding = TextEncoding::ShiftJis;
    LineEnding lineEnding = LineEnding::CrLf;
    bool operator==(const TextFormat&) const = default;
};

struct DecodedText {
    QString text;            // line ends are "\n"
    TextFormat format;
    // Some bytes do not come back the same through the encoding (bytes with no character, or a
    // character with two codes): saving would change them, so the editor opens read-only.
    bool lossy = false;
};

// The encoding comes from the byte-order mark, the line ending from the first line end found
// (CR LF when the text has none).
DecodedText decodeText(const QByteArray& bytes);

struct EncodeResult {
    QByteArray bytes;
    QString badCharacter;    // the first character the encoding cannot hold; empty on success
    bool ok() const { return badCharacter.isEmpty(); }
};
EncodeResult encodeText(const QString& text, const TextFormat& format);

struct LoadResult {
    DecodedText document;
    QString error;           // a Japanese message for the user; empty on success
    bool ok() const { return error.isEmpty(); }
};
LoadResult loadTextFile(const QString& path);

// Writes a temporary file beside the target and renames it over the target, so a failed save
// leaves the old file whole. Returns a Japanese message for the user, empty on success.
QString saveTextFile(const QString& path, const QString& text, const TextFormat& format);

// "Shift-JIS (CR LF)" and the like, for the status bar.
QString describeFormat(const TextFormat& format);

}  // namespace logven::notepad
