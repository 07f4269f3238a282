/*
 * Runs a program as a child process and returns its exit status and everything it printed. The
 * child sends standard output and standard error to files in a fresh temporary folder and replaces
 * itself with the program. The parent waits for the child, then reads both files.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempHome.h"

namespace logven::testing {

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
  const std::string dir = makeTempDir("run");
  const std::string outPath = dir + "/out", errPath = dir + "/err";
  const pid_t pid = ::fork();
  // Child side: if execv returns, the child ends with status 127.
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ProgramRun run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal reports -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

}  // namespace logven::testing
