/*
 * Opens a file read-only and wraps its descriptor in a ByteSource that reads forward with read,
 * reads again at an offset with pread, and, for a regular file that is not empty, shows its bytes
 * through a MappedRegion. The source owns the descriptor for its whole life, so FileShown can hand
 * it out while the source lives.
 */
#include "searcher/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "searcher/MappedRegion.h"

namespace logven::engine {

namespace {

class FileSource : public ByteSource {
 public:
  // inPlace: a regular file with bytes, shown through a mapping.
  FileSource(int fd, bool inPlace) : fd_(fd) {
    if (inPlace) {
      region_ = std::make_unique<MappedRegion>(fd_);
      // A mapping that cannot be used leaves region_ empty, so View gives `given` false and
      // FileShown no file: the caller falls back to plain reads.
      if (!region_->usable()) region_.reset();
    }
  }
  ~FileSource() override {
    // The region built on fd_ is dropped before fd_ is closed.
    region_.reset();
    ::close(fd_);
  }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::int64_t Read(char* out, std::size_t n) override {
    while (true) {
      const ssize_t got = ::read(fd_, out, n);
      // A read cut short by a signal is retried; any other failure becomes -1.
      if (got < 0 && errno == EINTR) continue;
      return got < 0 ? -1 : got;
    }
  }

  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override {
    while (n > 0) {
      const ssize_t got = ::pread(fd_, out, n, offset);
      if (got < 0 && errno == EINTR) continue;
      // A return of 0 means the file ended before n bytes came, so the exact read fails.
      if (got <= 0) return false;
      out += got;
      offset += got;
      n -= static_cast<std::size_t>(got);
    }
    return true;
  }

  InPlace View(std::int64_t offset, std::size_t n) override {
    if (!region_) return {};
    InPlace view;
    view.given = true;
    view.data = region_->Bytes(offset, n, view.size);
    if (!view.data) {
      view.size = 0;
      if (region_->lost()) errno = 0;  // the file ended before the bytes it had held
    }
    return view;
  }
  ShownFile FileShown() const override { return region_ ? ShownFile{fd_, 0} : ShownFile{}; }

 private:
  int fd_;
  std::unique_ptr<MappedRegion> region_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  // An empty regular file, a pipe or a device gets no mapping and is read with plain reads.
  return std::make_unique<FileSource>(fd, S_ISREG(st.st_mode) && st.st_size > 0);
}

}  // namespace logven::engine
