/*
 * replaceFileAtomically writes to a fresh temporary file beside the target, syncs it, and renames
 * it over the name. writeFileAtomically first follows symbolic links to their end, so the link
 * itself stays. Temporary names carry the writer's pid and a per-process serial number.
 * isTemporaryNameOf parses these back, so removeStaleTemporaries can delete files that ended
 * writers left behind before each write. readWholeFile reads in 16 KiB chunks until end of file.
 */
#include "platform/AtomicWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "engine/WriteAll.h"
#include "platform/EmptyFolders.h"

namespace logven::platform {
namespace {

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of links ends at.
std::string finalTarget(const std::string& path) {
  // Follows at most 40 links and stops at the first non-link or unreadable link. A relative target
  // is joined to the link's folder; for example "/d/x" pointing to "y" gives "/d/y".
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // A link's st_size is the length of its target; 256 bytes are used when zero is reported.
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256), '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0) break;
    link.resize(static_cast<std::size_t>(n));
    const std::size_t slash = target.rfind('/');
    target = link.front() == '/' || slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
  }
  return target;
}

bool processRuns(long pid) {
  // Signal 0 only checks for the process. EPERM means the process exists under another user, so it
  // counts as running.
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

std::string temporaryNameBeside(const std::string& path) {
  // The pid keeps names apart between processes, and the serial keeps them apart within one.
  static std::atomic<unsigned> serial{0};
  return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
}

bool isTemporaryNameOf(const std::string& entry, const std::string& name, long* pid) {
  const std::string stem = name + ".tmp";
  // The entry must be longer than the stem; for example name "a" and entry "a.tmp123-4" give pid
  // 123.
  if (entry.size() <= stem.size() || entry.compare(0, stem.size(), stem) != 0) return false;
  const std::string rest = entry.substr(stem.size());
  const std::size_t dash = rest.find('-');
  auto digits = [](const std::string& s) {
    return !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return false;
  // strtol stops at the dash, so only the pid is read.
  if (pid) *pid = std::strtol(rest.c_str(), nullptr, 10);
  return true;
}

void removeStaleTemporaries(const std::string& path) {
  const std::string folder = parentFolder(path);
  const std::string name = baseName(path);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    long pid = 0;
    // This process's own temporaries and those of running writers are kept.
    if (!isTemporaryNameOf(entry->d_name, name, &pid) || pid == ::getpid() || processRuns(pid)) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  return replaceFileAtomically(finalTarget(path), bytes);
}

bool replaceFileAtomically(const std::string& path, const std::string& bytes) {
  removeStaleTemporaries(path);
  struct stat existing {};
  // Only a regular file hands on its permissions; a link at the name is replaced, not followed.
  const bool keepMode = ::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const std::string temporary = temporaryNameBeside(path);
  // Until the old file's permissions are copied, nobody else may read the new one.
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, keepMode ? 0600 : 0666);
  if (fd < 0) return false;
  // The data is synced before the rename, so the name never points at unwritten bytes.
  bool ok = engine::WriteAll(fd, bytes.data(), bytes.size()) &&
            (!keepMode || ::fchmod(fd, existing.st_mode & 07777) == 0) && ::fsync(fd) == 0;
  // close always runs, even after a failed write, and a failed close also fails the whole write.
  ok = ::close(fd) == 0 && ok;
  // On any failure the temporary file is removed and the old file stays as it was.
  if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> out;
  // A folder gives nothing. A file read to its end gives its bytes, which may be empty.
  if (::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode)) {
    std::string bytes;
    char chunk[1 << 14];
    while (true) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      // A read interrupted by a signal is retried.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      if (got == 0) {
        out = std::move(bytes);
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return out;
}

}  // namespace logven::platform
