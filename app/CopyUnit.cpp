#include "app/CopyUnit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "engine/WriteAll.h"
#include "platform/AtomicWrite.h"

namespace logven {

EFOpenError::EFOpenError(const std::string& path) : std::runtime_error("ﾌｧｲﾙ " + path + " は開けません") {}
EFCreateError::EFCreateError(const std::string& path) : std::runtime_error("ﾌｧｲﾙ " + path + " を作成できません") {}
EFReadError::EFReadError(const std::string& path) : std::runtime_error("ﾌｧｲﾙ " + path + " を読み込めません") {}
EFWriteError::EFWriteError(const std::string& path) : std::runtime_error("ﾌｧｲﾙ " + path + " に書き込めません") {}

namespace {

// Closes a descriptor when the copy leaves, also by an error.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The temporary copy goes unless it was renamed into place.
struct Temporary {
  std::string path;
  bool kept = false;
  ~Temporary() {
    if (!kept) ::unlink(path.c_str());
  }
};

ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

void FileCopy(const std::string& source, const std::string& destination) {
  auto buffer = std::make_unique<char[]>(CopyBufferSize);

  Fd in;
  in.fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || S_ISDIR(st.st_mode)) throw EFOpenError(source);
  // Others may read the source meanwhile but not write it (advisory, as far as the host allows).
  ::flock(in.fd, LOCK_SH | LOCK_NB);

  platform::removeStaleTemporaries(destination);
  Temporary temporary{platform::temporaryNameBeside(destination)};
  Fd out;
  out.fd = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out.fd < 0) throw EFCreateError(destination);

  // Every byte up to the end of the file: a read that gives less than the buffer (a pipe, a
  // signal) is not the end; only a read of 0 bytes is.
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = ReadSome(in.fd, buffer.get(), CopyBufferSize);
    if (got < 0) throw EFReadError(source);
    if (got == 0) break;
    if (!engine::WriteAll(out.fd, buffer.get(), static_cast<std::size_t>(got))) throw EFWriteError(destination);
    total += static_cast<std::size_t>(got);
  }
  if (S_ISREG(st.st_mode) && total != static_cast<std::size_t>(st.st_size)) throw EFReadError(source);

  // The copy carries the source's modification time (kept exactly; the host has no two-second dates)
  // and its permission bits, so that a copied program stays runnable.
  struct timespec times[2];
  times[0] = st.st_atim;
  times[1] = st.st_mtim;
  if (::fchmod(out.fd, st.st_mode & 07777) != 0 || ::futimens(out.fd, times) != 0 || ::fsync(out.fd) != 0)
    throw EFWriteError(destination);
  const int fd = out.fd;
  out.fd = -1;
  if (::close(fd) != 0) throw EFWriteError(destination);
  if (::rename(temporary.path.c_str(), destination.c_str()) != 0) throw EFCreateError(destination);
  temporary.kept = true;
}

}  // namespace logven
