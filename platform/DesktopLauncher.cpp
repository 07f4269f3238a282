/*
 * Prepares a launcher file so that desktops start it on a double-click: first its folder, then the
 * execute bits and a trusted mark.
 */
#include "platform/DesktopLauncher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/EmptyFolders.h"

namespace logven::platform {

bool makeFolderFor(const std::string& file) {
  const std::string folder = parentFolder(file);
  // A bare file name has no parent folder and gives false.
  return !folder.empty() && QDir().mkpath(QString::fromStdString(folder));
}

bool trustLauncher(const std::string& file) {
  const QString path = QString::fromStdString(file);
  QFile::Permissions mode = QFile::permissions(path);
  // Execute is added only for the classes that may already read the file.
  if (mode & QFile::ReadOwner) mode |= QFile::ExeOwner | QFile::ExeUser;
  if (mode & QFile::ReadGroup) mode |= QFile::ExeGroup;
  if (mode & QFile::ReadOther) mode |= QFile::ExeOther;
  if (!QFile::setPermissions(path, mode)) return false;
  const QString gio = QStandardPaths::findExecutable("gio");
  if (!gio.isEmpty()) {
    QProcess mark;
    mark.setStandardErrorFile(QProcess::nullDevice());  // without a session it complains, harmlessly
    mark.setStandardOutputFile(QProcess::nullDevice());
    mark.start(gio, {"set", path, "metadata::trusted", "true"});
    // Waits up to 5 s, then kills; the second wait collects the killed process.
    if (!mark.waitForFinished(5000)) mark.kill();
    mark.waitForFinished(1000);
  }
  return true;
}

}  // namespace logven::platform
