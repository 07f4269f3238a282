#pragma once
// File names are bytes. Most are UTF-8 here, but logs that came from Windows often carry Shift-JIS
// names. A path is opened by its bytes, kept in code that works in QString by a lossless text form,
// and shown readably.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace logven::platform {

// Lossless text form of a path: valid UTF-8 as it reads, every other byte b as the lone code unit
// U+DC00 + b (as Python's "surrogateescape" does). pathFromText gives the bytes back exactly.
QString pathAsText(std::string_view bytes);
std::string pathFromText(const QString& text);
inline QString pathAsText(const QByteArray& bytes) {
  return pathAsText(std::string_view(bytes.constData(), bytes.size()));
}

// The path as the user reads it, name by name: a UTF-8 name as it is, else the name read as
// Shift-JIS when it is that, else UTF-8 with U+FFFD for the bytes that are not. For showing only.
QString readablePath(std::string_view bytes);
// The same for a path in its lossless text form.
QString readablePathText(const QString& text);

// Whether the bytes are valid UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool isUtf8(std::string_view bytes);

}  // namespace logven::platform
