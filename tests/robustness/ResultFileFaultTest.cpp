// The result file when its folder is full or cannot be written: the write reports the system's
// reason, the previous result file stays as it was, and no temporary file is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "ResultFile.h"
#include "TempHome.h"
#include "Unprivileged.h"
#include "sink/TextSpool.h"

namespace logven::engine {
namespace {

namespace fs = std::filesystem;
using logven::testing::makeTempDir;
using logven::testing::readFile;
using logven::testing::writeFile;

const std::string kPrevious = "previous result\r\n";

std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// In a child process whose files may not grow past 64 KB (what a full disk looks like to a writer),
// writes a result of about spoolBytes through spools that keep memoryLimit bytes in memory. The child
// exits 0 when the write failed with the system's "file too large" reason, 1 when it claimed
// success, 2 when it failed with another reason.
int WriteWhenFull(const std::string& path, std::size_t spoolBytes, std::size_t memoryLimit) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    TextSpool summary, result(memoryLimit);
    summary.AddLine("[START - KEY]");
    const std::string line(98, 'x');
    for (std::size_t n = 0; n < spoolBytes; n += line.size() + 2) result.AddLine(line);
    std::string error;
    const bool ok = WriteResultFile(path, summary, result, "1.1", LocalDateTime{}, &error);
    if (ok) _exit(1);
    const bool reasonGiven = error.find(path) == 0 && (error.find(std::strerror(EFBIG)) != std::string::npos ||
                                                       error.find(std::strerror(EIO)) != std::string::npos);
    _exit(reasonGiven ? 0 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ResultFileFault, FullDiskLeavesThePreviousResultWhole) {
  struct Case {
    const char* what;
    std::size_t bytes, memoryLimit;
  };
  for (const Case& c : {Case{"result kept in memory, file cut by the full disk", 1 << 20, 8 << 20},
                        Case{"result spooled to a temporary file that fills the disk", 4 << 20, 1 << 16}}) {
    const std::string dir = makeTempDir("full");
    const std::string path = ResultFilePath(dir + "/");
    writeFile(path, kPrevious);
    EXPECT_EQ(WriteWhenFull(path, c.bytes, c.memoryLimit), 0) << c.what;
    EXPECT_EQ(readFile(path), kPrevious) << c.what;
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{std::string(kResultFileName)}) << c.what;
  }
}

TEST(ResultFileFault, MissingFolderGivesTheSystemsReason) {
  const std::string path = ResultFilePath(makeTempDir("gone") + "/no such folder/");
  TextSpool summary, result;
  std::string error;
  EXPECT_FALSE(WriteResultFile(path, summary, result, "1.1", LocalDateTime{}, &error));
  EXPECT_EQ(error, path + ": ファイルまたはフォルダーが見つかりません（" + std::strerror(ENOENT) + "）");
}

TEST(ResultFileFault, ReadOnlyFolderGivesTheSystemsReason) {
  if (logven::testing::RanAsUnprivilegedUser()) return;  // root writes into read-only folders
  const std::string dir = makeTempDir("readonly");
  const std::string path = ResultFilePath(dir + "/");
  writeFile(path, kPrevious);
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  TextSpool summary, result;
  result.AddLine("new");
  std::string error;
  EXPECT_FALSE(WriteResultFile(path, summary, result, "1.1", LocalDateTime{}, &error));
  EXPECT_EQ(error, path + ": アクセスする権限がありません（" + std::strerror(EACCES) + "）");
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(readFile(path), kPrevious);
}

}  // namespace
}  // namespace logven::engine
