#include "LogLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "KeywordSearch.h"

namespace logven::engine {

bool LogText::Read(const std::string& path) {
  lines_.clear();
  bytes_.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0));
  char chunk[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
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

void LogText::Assign(std::string bytes) {
  bytes_ = std::move(bytes);
  lines_ = CutLines(bytes_);
}

}  // namespace logven::engine

namespace logven::engine {

bool LogText::Read(const SearchOptions& options, const RegisteredEntry& entry) {
  if (!options.openSource) return Read(entry.path);
  lines_.clear();
  bytes_.clear();
  const auto source = options.openSource(entry);
  if (!source) return false;
  std::string bytes;
  char chunk[4096];
  while (true) {
    const std::int64_t got = source->Read(chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  Assign(std::move(bytes));
  return true;
}

}  // namespace logven::engine
