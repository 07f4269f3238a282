/*
 * Reads a log file whole, through POSIX calls or a given byte source, and cuts it into line views
 * that point into the stored buffer.
 */
#include "LogLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace logven::reference {

Lines CutLines(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  Lines lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(bytes.substr(start, i - start));
      // Without this skip, CR LF would give an extra empty line.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;  // CR LF is one line end
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

bool LogText::Read(const std::string& path) {
  // Emptying first means a failed read leaves no lines of an earlier file.
  Assign({});
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string bytes;
  char chunk[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // An interrupted read is retried, not counted as failure.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  Assign(std::move(bytes));
  return true;
}

bool LogText::Read(const FileBytes& bytes, const engine::RegisteredEntry& entry) {
  if (!bytes) return Read(entry.path);
  Assign({});
  auto read = bytes(entry);
  if (!read) return false;
  Assign(std::move(*read));
  return true;
}

void LogText::Assign(std::string bytes) {
  bytes_ = std::move(bytes);
  // Lines are cut from the member, not the argument, so the views stay valid while bytes_ is
  // unchanged.
  lines_ = CutLines(bytes_);
}

}  // namespace logven::reference
