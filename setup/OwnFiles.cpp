/*
 * Judges what on disk is the program's own by examining the files themselves. lstat is used so
 * that a link counts as present but never as a regular file or as a program.
 */
#include "setup/OwnFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <filesystem>

#include "platform/AtomicWrite.h"
#include "platform/EmptyFolders.h"
#include "platform/PathText.h"
#include "platform/WindowPresence.h"
#include "setup/PathLevels.h"
#include "shiftjis/FolderPath.h"

namespace logven::setup {

namespace fs = std::filesystem;

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Missing paths make equivalent report an error, which counts as false.
  return fs::equivalent(a, b, ec) && !ec;
}

bool IsProgramOfOurs(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto bytes = platform::readWholeFile(path);
  // Both window class names must appear somewhere in the file's bytes.
  return bytes && bytes->find(platform::kMainWindowClass) != std::string::npos &&
         bytes->find(platform::kSetupWindowClass) != std::string::npos;
}

bool SameBytes(const std::string& a, const std::string& b) {
  const auto x = platform::readWholeFile(a), y = platform::readWholeFile(b);
  return x && y && *x == *y;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool RemoveOwnFile(const std::string& path) {
  platform::removeStaleTemporaries(path);
  // A path that is already gone (ENOENT) counts as removed.
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string FirstUnwritableFolder(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::string at = folder;
    while (!at.empty() && !Present(at)) at = platform::parentFolder(at);
    // A path with no existing ancestor is skipped.
    if (at.empty()) continue;
    // Making or removing an entry needs both write and search permission on the folder.
    if (::access(at.c_str(), W_OK | X_OK) != 0) return at;
  }
  return {};
}

std::vector<std::string> ForeignFiles(const std::string& folder, const std::string& source,
                                      const std::vector<std::string>& names) {
  std::vector<std::string> foreign;
  for (const std::string& name : names) {
    const std::string there = text::YenAdd(folder) + name;
    if (!Present(there)) continue;
    struct stat st {};
    // A link, a folder, an unreadable entry or different bytes each count as foreign.
    if (::lstat(there.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !SameBytes(there, text::YenAdd(source) + name))
      foreign.push_back(name);
  }
  return foreign;
}

void RemoveEmptyInstallFolders(const std::string& folder) {
  // Deepest first, as long as removals succeed; only empty folders can go. The home folder and
  // what lies above it are never removed, even when empty.
  std::vector<std::string> levels;
  BuildPathLevels(text::YenAdd(folder), levels);
  const QString home = QDir::cleanPath(QDir::homePath());
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    const QString level = QDir::cleanPath(platform::pathAsText(*it));
    // The climb stops at the home folder, any folder above it, or the root.
    if (level == home || home.startsWith(level + '/') || level == "/") break;
    // rmdir fails on a non-empty folder, which ends the climb.
    if (::rmdir(it->c_str()) != 0) break;
  }
}

}  // namespace logven::setup
