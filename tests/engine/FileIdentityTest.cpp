#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "FileIdentity.h"
#include "TempHome.h"
#include "WriteAll.h"

namespace logven::engine {
namespace {

// Sets the modification time to a fixed second, so that only what the test changes differs.
void SetModified(const std::string& path, time_t seconds) {
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileIdentity, TellsEveryKindOfChangeApart) {
  const std::string dir = testing::makeTempDir();
  const std::string path = dir + "/LOGVEN$$.TXT", other = dir + "/other.TXT";
  testing::writeFile(path, "posts\r\n");
  SetModified(path, 1000000);
  const FileIdentity written = IdentityOf(path);
  ASSERT_TRUE(written.exists());
  EXPECT_EQ(written.size, 7);
  EXPECT_EQ(IdentityOf(path), written);  // nothing changed

  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(IdentityOf(st), written);  // the same rule from a stat already made

  // Rewritten in place: same file, another state.
  testing::writeFile(path, "other!\r\n");
  SetModified(path, 1000000);
  EXPECT_NE(IdentityOf(path), written);
  EXPECT_TRUE(IdentityOf(path).SameFile(written));

  // The same size again, but written later.
  testing::writeFile(path, "posts\r\n");
  SetModified(path, 1000001);
  EXPECT_NE(IdentityOf(path), written);

  // Another file of the same bytes and time renamed over it: another file.
  testing::writeFile(other, "posts\r\n");
  SetModified(other, 1000000);
  ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
  EXPECT_NE(IdentityOf(path), written);
  EXPECT_FALSE(IdentityOf(path).SameFile(written));

  // Nothing there: no file is the same as nothing.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_FALSE(IdentityOf(path).exists());
  EXPECT_EQ(IdentityOf(path), IdentityOf(dir + "/never"));
  EXPECT_FALSE(IdentityOf(path).SameFile(IdentityOf(dir + "/never")));
  EXPECT_FALSE(IdentityOf(std::string()).exists());
}

TEST(WriteAll, GoesOnAfterPartialWritesAndReportsAFailure) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // More than a pipe holds: the writes return short until the reader drains it.
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  std::string read;
  std::thread reader([&read, fd = fds[0]] {
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
      read.append(buffer, static_cast<std::size_t>(got));
  });
  EXPECT_TRUE(WriteAll(fds[1], bytes.data(), bytes.size()));
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(read, bytes);

  const std::string path = testing::makeTempDir() + "/read-only";
  testing::writeFile(path, "x");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  errno = 0;
  EXPECT_FALSE(WriteAll(fd, "abc", 3));
  EXPECT_EQ(errno, EBADF);
  ::close(fd);
}

}  // namespace
}  // namespace logven::engine
