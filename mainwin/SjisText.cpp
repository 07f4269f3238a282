/*
 * Converts between window text and bytes: Shift-JIS text goes through the shiftjis library, and
 * paths through the platform's readable form or Qt's file-name encoding.
 */
#include "mainwin/SjisText.h"

#include <QFile>

#include "platform/PathText.h"
#include "shiftjis/ShiftJisQString.h"

namespace logven::mainwin {

QString SjisToQString(const std::string& bytes) {
  return shiftjis::DecodeShiftJis(bytes);
}

std::optional<std::string> QStringToSjis(const QString& text) {
  shiftjis::QEncoded e = shiftjis::EncodeShiftJis(text);
  // A character without a Shift-JIS form fails the whole text rather than being replaced.
  if (!e.ok) return std::nullopt;
  return std::move(e.bytes);
}

QString FirstUnencodable(const QString& text) {
  return shiftjis::EncodeShiftJis(text).unconvertible;
}

QString PathToQString(const std::string& path) {
  return platform::readablePath(path);
}

std::string QStringToPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace logven::mainwin
