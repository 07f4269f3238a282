#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "SpoolText.h"
#include "TempHome.h"
#include "sink/TextSpool.h"

namespace logven::engine {
namespace {

// A large piece that comes first, or right after the kept text went to the file, starts the file itself.
TEST(TextSpool, ALargePieceWithNothingKeptGoesToTheFile) {
  const std::string big = std::string(300 << 10, 'z') + "\r\n";  // past a quarter of the 1 MiB limit
  TextSpool first;
  first.AddCrLfText(big);
  first.AddLine("after");
  EXPECT_TRUE(first.ok());
  EXPECT_EQ(testing::SpoolText(first), big + "after\r\n");

  TextSpool later(8);
  later.AddLine("12345678");  // past the limit: goes to the file, nothing kept
  later.AddCrLfText(big);
  EXPECT_EQ(testing::SpoolText(later), "12345678\r\n" + big);
}

TEST(TextSpool, SpillsPastItsLimitAndGivesTheSameText) {
  for (const std::size_t limit : {std::size_t{1} << 20, std::size_t{7}}) {
    TextSpool spool(limit);
    std::string expected;
    for (int i = 0; i < 500; ++i) {
      const std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 13), '\x95');
      spool.AddLine(line);
      expected += line + "\r\n";
    }
    spool.AddCrLfText("a\r\nb\r\n");
    expected += "a\r\nb\r\n";
    // A large piece is written as it is, after what was kept in memory.
    const std::string big = std::string(300 << 10, 'y') + "\r\n";
    spool.AddCrLfText(big);
    expected += big;
    spool.AddLine("last");
    expected += "last\r\n";
    EXPECT_TRUE(spool.ok());
    EXPECT_EQ(spool.size(), expected.size());
    EXPECT_EQ(testing::SpoolText(spool), expected);
    ASSERT_EQ(testing::SpoolLines(spool).size(), 504u);
    EXPECT_EQ(testing::SpoolLines(spool)[499], "line 499" + std::string(5, '\x95'));

    const std::string path = testing::makeTempDir() + "/copy";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(spool.CopyTo(fd));
    ::close(fd);
    EXPECT_EQ(testing::readFile(path), expected) << "limit " << limit;
  }
}

}  // namespace
}  // namespace logven::engine
