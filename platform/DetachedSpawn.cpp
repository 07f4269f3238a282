#include "platform/DetachedSpawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace logven::platform {

int spawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder) {
  // Everything the children need is built before fork: after it only async-signal-safe calls.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The grandchild writes its exec errno here; the pipe closes on a successful exec, so an empty
  // read means the program started.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;

  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return error;
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      signal(SIGPIPE, SIG_DFL);
      if (workingFolder.empty() || chdir(workingFolder.c_str()) == 0) execv(program.c_str(), argv.data());
      const int error = errno;
      [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
      _exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
    }
    _exit(0);
  }

  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  const int readError = errno;
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) return error != 0 ? error : ECHILD;
  return got < 0 ? readError : 0;
}

}  // namespace logven::platform
