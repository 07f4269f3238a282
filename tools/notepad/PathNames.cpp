/*
 * Converts path text between the forms the notepad uses, splitting at the last "/" and leaving
 * byte conversion and readable display to the platform path helpers.
 */
#include "PathNames.h"

#include <QDir>

#include "platform/PathText.h"
#include "platform/SystemFolders.h"

namespace logven::notepad {

QString absolutePathText(const QString& path) {
  if (path.startsWith(u'/')) return QDir::cleanPath(path);
  return QDir::cleanPath(platform::pathAsText(platform::currentFolder()) + u'/' + path);
}

std::string pathBytes(const QString& path) {
  return platform::pathFromText(path);
}

QString shownPath(const QString& path) {
  return platform::readablePathText(path);
}

QString shownName(const QString& path) {
  return platform::readablePathText(path.mid(path.lastIndexOf(u'/') + 1));
}

QString folderText(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return QString();
  // A slash at position 0, as in "/a", gives the root "/" rather than an empty folder.
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace logven::notepad
