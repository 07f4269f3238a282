/*
 * Reads folders and probes volumes with POSIX calls, each run through RunWithTimeout on a detached
 * thread so the caller waits at most the limit. Paths arrive as the lossless text of
 * platform/PathText.h and are turned back into native bytes before the work is handed to the
 * thread.
 */
#include "kit/DirProbe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>

#include "platform/PathText.h"

namespace logven::kit {
namespace {

std::optional<FolderEntries> ReadFolderNow(const QByteArray& path, const QStringList& patterns) {
  // A folder is usable only when it can be entered; one that can only be read is not.
  if (::faccessat(AT_FDCWD, path.constData(), X_OK, AT_EACCESS) != 0) return std::nullopt;
  DIR* dir = ::opendir(path.constData());
  if (!dir) return std::nullopt;
  FolderEntries out;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray raw(e->d_name);
    if (raw == "." || raw == "..") continue;
    bool isDir = e->d_type == DT_DIR;
    // Some file systems leave d_type unknown, and a link reports its own type. stat follows links,
    // so a link to a folder counts as a folder and a broken link falls through as a file.
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      // The separator is skipped when the path already ends in '/', as the root "/" does.
      const QByteArray full = path + (path.endsWith('/') ? "" : "/") + raw;
      isDir = ::stat(full.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    const QString name = platform::pathAsText(raw);  // the name's bytes, whatever they are
    if (isDir) {
      if (!raw.startsWith('.')) out.folders << name;                                // a leading dot hides a folder
    } else if (QDir::match(patterns, platform::readablePath(raw.toStdString()))) {  // patterns need real text
      out.files << name;
    }
  }
  ::closedir(dir);
  return out;
}

}  // namespace

std::optional<FolderEntries> ReadFolder(const QString& path, const QStringList& patterns,
                                        std::chrono::milliseconds limit) {
  const QByteArray native = QByteArray::fromStdString(platform::pathFromText(path));
  // Path and patterns are captured by value because the thread may outlive this call.
  return RunWithTimeout<FolderEntries>([native, patterns] { return ReadFolderNow(native, patterns); }, limit);
}

bool VolumeAnswers(const QString& root, std::chrono::milliseconds limit) {
  const QByteArray native = QByteArray::fromStdString(platform::pathFromText(root));
  const std::optional<bool> ok = RunWithTimeout<bool>(
      [native]() -> std::optional<bool> {
        struct statvfs s {};
        if (::statvfs(native.constData(), &s) != 0) return false;
        // A volume that reports zero blocks counts as not answering, just like a failed statvfs.
        return static_cast<unsigned long long>(s.f_blocks) * s.f_frsize > 0;
      },
      limit);
  // A timeout gives nullopt, which also ends as false.
  return ok.value_or(false);
}

}  // namespace logven::kit
