#include "sink/SpillFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "WriteAll.h"

namespace logven::engine {

std::shared_ptr<SpillFile> SpillFile::Open() {
  const char* dir = std::getenv("TMPDIR");
  const std::string folder = (dir && *dir) ? dir : "/tmp";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::string name = folder + "/logven-spool-XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd >= 0) ::unlink(name.c_str());
  }
  return fd >= 0 ? std::make_shared<SpillFile>(fd) : nullptr;
}

namespace {
std::atomic<int> logsHeld{0};
}  // namespace

std::shared_ptr<SpillFile> SpillFile::OfLog(int fd) {
  if (logsHeld.fetch_add(1) >= kMostLogsHeld) {
    logsHeld.fetch_sub(1);
    return nullptr;
  }
  struct stat st {};
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0 || ::fstat(own, &st) != 0) {
    if (own >= 0) ::close(own);
    logsHeld.fetch_sub(1);
    return nullptr;
  }
  auto file = std::make_shared<SpillFile>(own);
  file->log_ = IdentityOf(st);
  return file;
}

bool SpillFile::LogUnchanged() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  const FileIdentity now = IdentityOf(st);
  return now.size > log_->size || now == *log_;
}

SpillFile::~SpillFile() {
  if (log_) {
    ::close(fd_);
    logsHeld.fetch_sub(1);
  } else if (size_ >= kLargeSpill) {
    // The last close of a large temporary file has the kernel drop its pages, which takes a while
    // (about a second for a gigabyte): done apart, so that a window closing does not wait for it.
    try {
      std::thread([fd = fd_] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
      ::close(fd_);  // no thread to be had: here, then
    }
  } else {
    ::close(fd_);
  }
}

bool SpillFile::Append(const char* data, std::size_t size) {
  if (!WriteAll(fd_, data, size)) return false;
  size_ += size;
  return true;
}

bool SpillFile::ReadAt(std::uint64_t offset, char* into, std::size_t size) const {
  while (size > 0) {
    const ssize_t got = ::pread(fd_, into, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool SpillFile::CopyTo(std::uint64_t offset, std::uint64_t length, int to) const {
  if (log_ && !LogUnchanged()) {
    errno = EIO;
    return false;
  }
  // The kernel copies between files without the bytes passing through this process.
  auto from = static_cast<loff_t>(offset);
  const auto end = static_cast<loff_t>(offset + length);
  while (from < end) {
    const ssize_t put = ::copy_file_range(fd_, &from, to, nullptr, static_cast<std::size_t>(end - from), 0);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
  }
  // Where the kernel cannot (another file system, an old kernel), through a buffer.
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::unique_ptr<char[]> chunk;
  while (from < end) {
    if (!chunk) chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    const std::size_t want = std::min<std::size_t>(kChunk, static_cast<std::size_t>(end - from));
    if (!ReadAt(static_cast<std::uint64_t>(from), chunk.get(), want) || !WriteAll(to, chunk.get(), want)) return false;
    from += static_cast<loff_t>(want);
  }
  return true;
}

}  // namespace logven::engine
