#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TempHome.h"
#include "app/CopyUnit.h"

namespace logven {
namespace {

namespace fs = std::filesystem;
using testing::makeTempDir;
using testing::readFile;
using testing::writeFile;

struct timespec modificationTime(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mtim;
}

void setModificationTime(const std::string& path, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileCopy, CopiesBytesAndModificationTime) {
  // Sizes around the buffer: empty, one byte short, exactly one buffer (ends with a read of 0
  // bytes), one byte over, several buffers.
  const std::size_t sizes[] = {0, CopyBufferSize - 1, CopyBufferSize, CopyBufferSize + 1, 3 * CopyBufferSize + 17};
  std::string dir = makeTempDir("copy");
  for (std::size_t size : sizes) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
    std::string src = dir + "/src" + std::to_string(size), dst = dir + "/dst" + std::to_string(size);
    writeFile(src, bytes);
    setModificationTime(src, 946684800 + static_cast<time_t>(size));  // 2000-01-01 + size seconds
    FileCopy(src, dst);
    EXPECT_EQ(readFile(dst), bytes) << size;
    EXPECT_EQ(modificationTime(dst).tv_sec, modificationTime(src).tv_sec) << size;
  }
}

TEST(FileCopy, OverwritesLargerDestination) {
  std::string dir = makeTempDir("copy");
  writeFile(dir + "/src", "short");
  writeFile(dir + "/dst", std::string(100000, 'x'));
  FileCopy(dir + "/src", dir + "/dst");
  EXPECT_EQ(readFile(dir + "/dst"), "short");
  EXPECT_EQ(fs::file_size(dir + "/dst"), 5u);
}

TEST(FileCopy, MissingSourceRaisesOpenErrorAndCreatesNothing) {
  std::string dir = makeTempDir("copy");
  std::string src = dir + "/ない.txt";
  try {
    FileCopy(src, dir + "/dst");
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "ﾌｧｲﾙ " + src + " は開けません");
  }
  EXPECT_FALSE(fs::exists(dir + "/dst"));
}

TEST(FileCopy, UncreatableDestinationRaisesCreateErrorAndKeepsSource) {
  std::string dir = makeTempDir("copy");
  writeFile(dir + "/src", "data");
  std::string dst = dir + "/missing folder/dst";
  try {
    FileCopy(dir + "/src", dst);
    FAIL() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "ﾌｧｲﾙ " + dst + " を作成できません");
  }
  EXPECT_EQ(readFile(dir + "/src"), "data");
}

TEST(FileCopy, FolderAsSourceIsAnOpenError) {
  std::string dir = makeTempDir("copy");
  EXPECT_THROW(FileCopy(dir, dir + "/dst"), EFOpenError);
}

TEST(FileCopy, KeepsThePermissionBitsAndLeavesNoTemporaryFile) {
  std::string dir = makeTempDir("copy");
  writeFile(dir + "/prog", "#!/bin/sh\n");
  fs::permissions(dir + "/prog", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
  FileCopy(dir + "/prog", dir + "/copy");
  EXPECT_EQ(fs::status(dir + "/copy").permissions(), fs::status(dir + "/prog").permissions());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// A link at the destination's name is replaced by the copy; the file it points at stays as it was.
TEST(FileCopy, ReplacesALinkAtTheDestinationInsteadOfWritingThroughIt) {
  std::string dir = makeTempDir("copy");
  writeFile(dir + "/src", "program text");
  writeFile(dir + "/mine.txt", "the user's own text");
  fs::create_symlink(dir + "/mine.txt", dir + "/dst");
  FileCopy(dir + "/src", dir + "/dst");
  EXPECT_FALSE(fs::is_symlink(dir + "/dst"));
  EXPECT_EQ(readFile(dir + "/dst"), "program text");
  EXPECT_EQ(readFile(dir + "/mine.txt"), "the user's own text");
}

// A write that fails (here the process's file size limit, as a full disk would) is an error, and the
// destination keeps what it held.
TEST(FileCopy, FailedWriteIsAnErrorAndKeepsTheOldDestination) {
  std::string dir = makeTempDir("copy");
  writeFile(dir + "/src", std::string(5 * CopyBufferSize, 's'));
  writeFile(dir + "/dst", "old");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 2 * CopyBufferSize + 100;
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  try {
    FileCopy(dir + "/src", dir + "/dst");
    ADD_FAILURE() << "no error";
  } catch (const EFWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "ﾌｧｲﾙ " + dir + "/dst に書き込めません");
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(readFile(dir + "/dst"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// A read that fails (the process's own memory at address 0) is an error, not the end of the file.
TEST(FileCopy, FailedReadIsAnError) {
  std::string dir = makeTempDir("copy");
  EXPECT_THROW(FileCopy("/proc/self/mem", dir + "/dst"), EFReadError);
  EXPECT_FALSE(fs::exists(dir + "/dst"));
}

// A read that gives fewer bytes than the buffer holds is not the end: a pipe that is written in
// small pieces is copied whole.
TEST(FileCopy, ShortReadsAreNotTheEnd) {
  std::string dir = makeTempDir("copy");
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += std::string(1000, static_cast<char>('a' + i % 26));
  std::thread writer([&] {
    for (int i = 0; i < 40; ++i) {
      const std::string piece = expected.substr(static_cast<std::size_t>(i) * 1000, 1000);
      EXPECT_EQ(::write(fds[1], piece.data(), piece.size()), 1000);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fds[1]);
  });
  FileCopy("/proc/self/fd/" + std::to_string(fds[0]), dir + "/dst");
  writer.join();
  ::close(fds[0]);
  EXPECT_EQ(readFile(dir + "/dst"), expected);
}

}  // namespace
}  // namespace logven
