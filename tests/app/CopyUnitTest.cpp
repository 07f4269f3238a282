#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

}  // namespace
}  // namespace logven
