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

// Native file paths (UTF-8 here) as shown and back.
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

}  // namespace logven::mainwin
