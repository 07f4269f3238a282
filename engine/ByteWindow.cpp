/*
 * Reads one file forward through a single buffer that starts at capacity bytes. Open fills the
 * buffer, and each Slide drops the bytes before a kept line start, moves the rest to the front and
 * reads until the buffer is full or the data ends. When nothing can be dropped and the buffer is
 * full, Slide doubles the buffer up to maxCapacity. ReadAt reads anywhere with pread and leaves
 * the sequential read position alone.
 */
#include "ByteWindow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace logven::engine {

ByteWindow::ByteWindow(std::size_t capacity, std::size_t maxCapacity)
    : capacity_(capacity), maxCapacity_(maxCapacity < capacity ? capacity : maxCapacity) {}

ByteWindow::~ByteWindow() { Close(); }

void ByteWindow::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  base_ = 0;
  size_ = 0;
  atEnd_ = true;
}

bool ByteWindow::Open(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    Close();
    return false;
  }
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  // The buffer is kept across Open calls and replaced only when it is too small, so a buffer that
  // has grown is reused.
  if (allocated_ < capacity_) {
    buffer_ = std::make_unique<char[]>(capacity_);
    allocated_ = capacity_;
  }
  atEnd_ = false;
  // An empty file still opens, because ReadMore gives More at the end of the file; only a read
  // error fails here.
  if (ReadMore() != Fill::More) {
    Close();
    return false;
  }
  return true;
}

ByteWindow::Fill ByteWindow::Slide(std::int64_t keepFrom) {
  if (atEnd_) return Fill::More;
  if (keepFrom > end()) keepFrom = end();
  if (keepFrom < base_) keepFrom = base_;
  const std::size_t drop = static_cast<std::size_t>(keepFrom - base_);
  if (drop == 0 && size_ == allocated_) {
    // One line fills the whole buffer: grow it, within the limit.
    if (allocated_ >= maxCapacity_) return Fill::TooLong;
    // For example, 16 MiB doubles to 32 MiB, then is capped at 40 MiB; a full 40 MiB buffer then
    // gives TooLong.
    const std::size_t grown = allocated_ * 2 < maxCapacity_ ? allocated_ * 2 : maxCapacity_;
    auto bigger = std::make_unique<char[]>(grown);
    std::memcpy(bigger.get(), buffer_.get(), size_);
    buffer_ = std::move(bigger);
    allocated_ = grown;
  } else if (drop > 0) {
    std::memmove(buffer_.get(), buffer_.get() + drop, size_ - drop);
    size_ -= drop;
    base_ = keepFrom;
  }
  return ReadMore();
}

ByteWindow::Fill ByteWindow::ReadMore() {
  while (size_ < allocated_) {
    const ssize_t got = ::read(fd_, buffer_.get() + size_, allocated_ - size_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fill::Error;
    if (got == 0) {
      atEnd_ = true;
      break;
    }
    // A NUL byte ends the text: nothing after it is read.
    if (const void* nul = std::memchr(buffer_.get() + size_, 0, static_cast<std::size_t>(got))) {
      size_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer_.get());
      atEnd_ = true;
      break;
    }
    size_ += static_cast<std::size_t>(got);
  }
  return Fill::More;
}

bool ByteWindow::ReadAt(std::int64_t offset, char* out, std::size_t n) const {
  while (n > 0) {
    const ssize_t got = ::pread(fd_, out, n, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace logven::engine
