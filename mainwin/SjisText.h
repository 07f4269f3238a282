#pragma once
// Shift-JIS (code page 932) <-> QString, used only where text meets the window.
#include <QString>
#include <optional>
#include <string>

namespace logven::mainwin {

QString SjisToQString(const std::string& bytes);

// Nothing when a character has no Shift-JIS form; the text is never silently altered.
std::optional<std::string> QStringToSjis(const QString& text);

// The first character of `text` that Shift-JIS cannot hold (empty when there is none).
QString FirstUnencodable(const QString& text);

// A native path (bytes, mostly UTF-8) as the window shows it: readable also when a name is
// Shift-JIS (platform/PathText.h). For showing only: the path itself is always kept as its bytes.
QString PathToQString(const std::string& path);
// A path as Qt gives it (the file dialog) to its bytes.
std::string QStringToPath(const QString& path);

}  // namespace logven::mainwin
