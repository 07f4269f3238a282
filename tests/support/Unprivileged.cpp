/*
 * Reruns the current test case as user and group 65534 when the process runs as root. The test
 * program, or a copy that others can run, is started through setpriv with a filter naming only
 * that case and an environment stripped of home and temporary variables, so the child's test main
 * isolates its own home. The child's output is captured through a pipe, echoed, and judged by its
 * exit status and by gtest's one-test pass line.
 */
#include "Unprivileged.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace logven::testing {
namespace {

constexpr const char* kNobody = "65534";

// Whether a user who is neither owner nor in the group can run the file: every folder on the way
// searchable, the file readable and executable by others.
bool othersCanRun(const fs::path& file) {
  struct stat st {};
  // The file needs both read and execute for others; e.g. mode 0750 fails here.
  if (::stat(file.c_str(), &st) != 0 || (st.st_mode & (S_IROTH | S_IXOTH)) != (S_IROTH | S_IXOTH)) return false;
  for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    // Every folder up to the root must have the others-execute bit so that the path can be
    // traversed.
    if (::stat(dir.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
    if (dir == dir.root_path()) break;
  }
  return true;
}

// The test program, where the unprivileged user can run it: itself, or a copy in a fresh folder
// under /tmp (removed by the caller).
fs::path runnableCopy(fs::path& madeFolder) {
  // On Linux, /proc/self/exe links to the running program's own file.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  if (othersCanRun(self)) return self;
  std::string tmpl = "/tmp/logven-unprivileged-XXXXXX";
  if (!mkdtemp(tmpl.data())) return {};
  madeFolder = tmpl;
  // mkdtemp creates the folder as 0700; this widens it to 0755 so the unprivileged user can enter
  // it.
  fs::permissions(madeFolder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path copy = madeFolder / self.filename();
  std::error_code ec;
  fs::copy_file(self, copy, ec);
  if (ec) return {};
  fs::permissions(copy, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec | fs::perms::group_read |
                            fs::perms::group_exec);
  return copy;
}

// The environment without this process's home and temporary folders: the child's test main makes
// its own, which the unprivileged user can write.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // rfind with position 0 matches only at the start, so this is a prefix test for XDG_ names.
    if (name == "HOME" || name == "TMPDIR" || name.rfind("XDG_", 0) == 0) continue;
    out.push_back(entry);
  }
  return out;
}

}  // namespace

bool RanAsUnprivilegedUser() {
  // Only root can switch users, so for any other effective user this returns false at once.
  if (::geteuid() != 0) return false;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();

  fs::path madeFolder;
  const fs::path program = runnableCopy(madeFolder);
  if (program.empty()) {
    ADD_FAILURE() << "cannot place the test program where the unprivileged user can run it";
    // Returns true even on failure, because the failure has already been reported here.
    return true;
  }
  std::vector<std::string> args = {"setpriv",
                                   std::string("--reuid=") + kNobody,
                                   std::string("--regid=") + kNobody,
                                   "--clear-groups",
                                   "--",
                                   program.string(),
                                   filter};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = childEnvironment();
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return true;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both standard output and standard error go to the pipe's write end, and the child closes the
  // read end.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  // Waits only when the spawn succeeded, since pid is not set otherwise.
  if (spawned == 0) ::waitpid(pid, &status, 0);
  if (!madeFolder.empty()) fs::remove_all(madeFolder);

  std::cout << "---- the case as the unprivileged user (uid " << kNobody << "):\n" << output << "----\n";
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start setpriv: " << std::strerror(spawned);
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the case failed as the unprivileged user (see its output above)";
  } else if (output.find("[  PASSED  ] 1 test.") == std::string::npos) {
    ADD_FAILURE() << "the case did not run as the unprivileged user (see its output above)";
  }
  return true;
}

}  // namespace logven::testing
