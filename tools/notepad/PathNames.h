#pragma once
// The display's file names. A path is held in the lossless text form of its bytes
// (platform/PathText.h), so a name that is not UTF-8 opens as it is; it is shown readably.
#include <QString>
#include <string>

namespace logven::notepad {

// The path's bytes, made absolute against the current folder (the path's text form in and out).
QString absolutePathText(const QString& path);
// The bytes to open.
std::string pathBytes(const QString& path);
// The path and its last name as the user reads them.
QString shownPath(const QString& path);
QString shownName(const QString& path);
// The folder part (without the trailing "/"), in text form.
QString folderText(const QString& path);

}  // namespace logven::notepad
