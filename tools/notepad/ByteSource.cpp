#include "ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/SystemErrorText.h"

namespace logven::notepad {
namespace {

FileIdentity identityFrom(const struct stat& st) {
  FileIdentity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return id;
}

}  // namespace

std::shared_ptr<FileSource> FileSource::open(const std::string& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = engine::SystemErrorText(errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = S_ISDIR(st.st_mode) ? engine::SystemErrorText(EISDIR) : engine::NotRegularFileText();
    ::close(fd);
    return nullptr;
  }
  // Read ahead generously: the index and the find read the file from one end to the other.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::shared_ptr<FileSource>(new FileSource(fd, identityFrom(st)));
}

FileSource::~FileSource() {
  ::close(fd_);
}

std::size_t FileSource::read(std::int64_t offset, char* out, std::size_t n) const {
  if (offset < 0 || offset >= size_) return 0;
  n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), size_ - offset));
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd_, out + done, n - done, offset + static_cast<std::int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the file shrank under us: what is gone reads as the end
    done += static_cast<std::size_t>(got);
  }
  return done;
}

FileIdentity identityOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return identityFrom(st);
}

std::size_t MemorySource::read(std::int64_t offset, char* out, std::size_t n) const {
  if (offset < 0 || offset >= size()) return 0;
  n = std::min(n, bytes_.size() - static_cast<std::size_t>(offset));
  std::memcpy(out, bytes_.data() + offset, n);
  return n;
}

}  // namespace logven::notepad
