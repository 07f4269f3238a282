#include "LogLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "KeywordSearch.h"

namespace logven::engine {

Lines CutLines(std::string_view bytes) {
  if (const auto nul = bytes.find('\0'); nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  Lines lines;
  std::size_t start = 0;
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(bytes.substr(start, i - start));
      i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.push_back(bytes.substr(start));
  return lines;
}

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
