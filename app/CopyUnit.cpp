#include "app/CopyUnit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace logven {

EFOpenError::EFOpenError(const std::string& path) : std::runtime_error("ﾌｧｲﾙ " + path + " は開けません") {}
EFCreateError::EFCreateError(const std::string& path) : std::runtime_error("ﾌｧｲﾙ " + path + " を作成できません") {}

namespace {

// Closes a descriptor when the copy leaves, also by an error.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void FileCopy(const std::string& source, const std::string& destination) {
  auto buffer = std::make_unique<char[]>(CopyBufferSize);

  Fd in;
  in.fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || S_ISDIR(st.st_mode)) throw EFOpenError(source);
  // Others may read the source meanwhile but not write it (advisory, as far as the host allows).
  ::flock(in.fd, LOCK_SH | LOCK_NB);

  Fd out;
  out.fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out.fd < 0) throw EFCreateError(destination);

  for (;;) {
    ssize_t got = ::read(in.fd, buffer.get(), CopyBufferSize);
    if (got <= 0) break;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(got)) {
      ssize_t put = ::write(out.fd, buffer.get() + done, static_cast<std::size_t>(got) - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    if (done < static_cast<std::size_t>(got)) break;
    if (static_cast<std::size_t>(got) < CopyBufferSize) break;
  }

  // The copy carries the source's modification time (kept exactly; the host has no two-second dates).
  struct timespec times[2];
  times[0] = st.st_atim;
  times[1] = st.st_mtim;
  ::futimens(out.fd, times);
}

}  // namespace logven
