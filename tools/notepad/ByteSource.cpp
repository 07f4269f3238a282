/*
 * Opens files for reading in windows and provides the in-memory and cached sources.
 * FileSource::open checks the path with stat before opening it, so a pipe or device is refused
 * unopened, then checks the open descriptor again with fstat. The file's size is an atomic that
 * only grows, through grow or growTo, and every read is clamped to it. CachedSource keeps up to 48
 * blocks of 64 KiB over another source and reuses the least recently used one.
 */
#include "ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace logven::notepad {
std::shared_ptr<FileSource> FileSource::open(const std::string& path, OpenFailure* failure) {
  OpenFailure none;
  // When the caller passes null, failures are written to a local instead, so the steps below can
  // always set why.
  OpenFailure& why = failure ? *failure : none;
  why = {};
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // ENOENT becomes Missing; any other stat error is System with its errno.
    why = errno == ENOENT ? OpenFailure{OpenFailure::Missing, ENOENT} : OpenFailure{OpenFailure::System, errno};
    return nullptr;
  }
  if (S_ISDIR(st.st_mode)) why = {OpenFailure::Folder, EISDIR};
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) why = {OpenFailure::NotRegular, EINVAL};
  // A folder or any other type that is not a regular file ends here, before open is called.
  if (why.kind != OpenFailure::None) return nullptr;
  // Without waiting, should a pipe have taken the file's place since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = {OpenFailure::System, errno};
    return nullptr;
  }
  // Checked again on the descriptor, because the path may have been replaced between stat and
  // open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = {OpenFailure::NotRegular, EINVAL};
    ::close(fd);
    return nullptr;
  }
  // Read ahead generously: the index and the find read the file from one end to the other.
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::shared_ptr<FileSource>(new FileSource(fd, engine::IdentityOf(st)));
}

OpenFailure readRegularFile(const std::string& path, std::string& bytes) {
  OpenFailure failure;
  const std::shared_ptr<FileSource> file = FileSource::open(path, &failure);
  if (!file) return failure;
  // The buffer is sized to the file, then trimmed to what read returned, so a file that shrank
  // meanwhile gives fewer bytes.
  bytes.resize(static_cast<std::size_t>(file->size()));
  bytes.resize(file->read(0, bytes.data(), bytes.size()));
  return failure;
}

bool FileSource::grow() {
  struct stat st;
  // A file that stayed the same size or shrank is left as it was: size_ never decreases.
  if (::fstat(fd_, &st) != 0 || st.st_size <= size_) return false;
  identity_ = engine::IdentityOf(st);
  size_ = st.st_size;
  return true;
}

bool FileSource::growTo(std::int64_t size) {
  // Only moves forward, and is not checked against the file itself.
  if (size <= size_) return false;
  size_ = size;
  return true;
}

FileSource::~FileSource() {
  ::close(fd_);
}

std::size_t FileSource::read(std::int64_t offset, char* out, std::size_t n) const {
  const std::int64_t size = size_;
  if (offset < 0 || offset >= size) return 0;
  // For example, size 100, offset 90 and n 50 give n = 10.
  n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), size - offset));
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd_, out + done, n - done, offset + static_cast<std::int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the file shrank under us: what is gone reads as the end
    done += static_cast<std::size_t>(got);
  }
  return done;
}

const CachedSource::Block& CachedSource::block(std::int64_t index) const {
  // Each call advances clock_ and stamps the block it returns, so the smallest stamp marks the
  // least recently used block.
  ++clock_;
  for (Block& b : blocks_) {
    if (b.index == index) {
      b.used = clock_;
      return b;
    }
  }
  Block* slot = nullptr;
  // The cache grows to kBlocks entries; after that the stalest block is reused.
  if (blocks_.size() < kBlocks) {
    slot = &blocks_.emplace_back();
  } else {
    slot = &*std::min_element(blocks_.begin(), blocks_.end(),
                              [](const Block& a, const Block& b) { return a.used < b.used; });
  }
  slot->index = index;
  slot->used = clock_;
  slot->bytes.resize(static_cast<std::size_t>(kBlock));
  // The last block of the source may be short, so it is trimmed to what was read.
  slot->bytes.resize(base_->read(index * kBlock, slot->bytes.data(), slot->bytes.size()));
  return *slot;
}

std::size_t CachedSource::read(std::int64_t offset, char* out, std::size_t n) const {
  std::size_t done = 0;
  while (done < n) {
    const std::int64_t at = offset + static_cast<std::int64_t>(done);
    const Block& b = block(at / kBlock);
    // For example, offset 70000 falls in block 1 at 70000 − 65536 = 4464.
    const auto inBlock = static_cast<std::size_t>(at % kBlock);
    // A block shorter than this position means the source ends here.
    if (inBlock >= b.bytes.size()) break;  // the end of the text
    const std::size_t take = std::min(n - done, b.bytes.size() - inBlock);
    std::memcpy(out + done, b.bytes.data() + inBlock, take);
    done += take;
  }
  return done;
}

std::size_t MemorySource::read(std::int64_t offset, char* out, std::size_t n) const {
  if (offset < 0 || offset >= size()) return 0;
  // Clamped the same way as FileSource::read.
  n = std::min(n, bytes_.size() - static_cast<std::size_t>(offset));
  std::memcpy(out, bytes_.data() + offset, n);
  return n;
}

}  // namespace logven::notepad
