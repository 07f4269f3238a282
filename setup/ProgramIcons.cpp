/*
 * Copies the drawings built into the program's resources into an icon theme folder, and deletes
 * them again. BuiltInIcons lists every file below the icons resource, sorted. ThemePath maps each
 * one to its path below the theme folder, so ProgramIconFiles, install and removal all work on the
 * same list in the same order.
 */
#include "setup/ProgramIcons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

#include "platform/AtomicWrite.h"
#include "platform/EmptyFolders.h"
#include "setup/OwnFiles.h"

namespace logven::setup {
namespace {

// Where the build puts the drawings (platform/CMakeLists.txt).
const QString kBuiltIn = QStringLiteral(":/logven/icons");

std::string ThemePath(const QString& resource) {
  // Drops the resource prefix and its slash: ":/logven/icons/logven.svg" gives "logven.svg", which
  // then becomes "hicolor/scalable/apps/logven.svg".
  const QString relative = resource.mid(kBuiltIn.size() + 1);
  // The scalable drawing lies at the top of icons/; the theme keeps it under scalable/apps.
  if (!relative.contains('/')) return "hicolor/scalable/apps/" + relative.toStdString();
  return relative.toStdString();
}

std::vector<QString> BuiltInIcons() {
  std::vector<QString> files;
  QDirIterator it(kBuiltIn, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files.push_back(it.next());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<std::string> ProgramIconFiles() {
  std::vector<std::string> paths;
  for (const QString& resource : BuiltInIcons()) paths.push_back(ThemePath(resource));
  return paths;
}

bool InstallProgramIcons(const std::string& iconsFolder) {
  bool ok = true;
  for (const QString& resource : BuiltInIcons()) {
    QFile in(resource);
    const std::string target = iconsFolder + "/" + ThemePath(resource);
    // With ok on the right, a failed drawing does not stop the later ones from being written,
    // while each step of one drawing is skipped once an earlier step fails.
    ok = in.open(QIODevice::ReadOnly) && QDir().mkpath(QString::fromStdString(platform::parentFolder(target))) &&
         platform::replaceFileAtomically(target, in.readAll().toStdString()) && ok;
  }
  return ok;
}

std::string RemoveProgramIcons(const std::string& iconsFolder, const std::string& top) {
  std::string left;
  for (const std::string& path : ProgramIconFiles()) {
    const std::string target = iconsFolder + "/" + path;
    // Only the first file that stays is reported, and the folders are pruned whether or not it
    // went.
    if (!RemoveOwnFile(target) && left.empty()) left = target;
    platform::removeEmptyFolders(platform::parentFolder(target), top);
  }
  return left;
}

}  // namespace logven::setup
