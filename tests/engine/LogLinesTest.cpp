/*
 * Checks how log bytes become lines. text::CutLines and reference::CutLines must cut the same
 * table of byte strings the same way. reference::LogText reads a file into one buffer whose lines
 * are views into it, and fails on a missing path or a folder.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "LogLines.h"
#include "TempHome.h"
#include "shiftjis/LineEnds.h"

namespace logven::engine {
namespace {

struct CutCase {
  std::string bytes;
  std::vector<std::string> lines;
};

// CR, LF and CR LF each end one line, but LF then CR is two ends: "a\n\rb" gives a, "", b. A final
// line end adds no empty line. A NUL ends the text, dropping the unfinished line before it
// ("ab\0cd" gives "ab") and everything after.
TEST(CutLines, EndsLinesAtCrLfOrCrLfAndTheTextAtNul) {
  using namespace std::string_literals;
  const CutCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\n", {"a", "b", "c"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\r", {"a"}},
      {"ab\0cd\r\nef"s, {"ab"}},
      {"\0abc"s, {}},
      {"x\r\n\0\r\ny"s, {"x"}},
  };
  for (const auto& c : cases) {
    const text::Lines lines = text::CutLines(c.bytes);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]);
    // the reference engine cuts its lines by its own rule
    const reference::Lines plain = reference::CutLines(c.bytes);
    ASSERT_EQ(plain.size(), c.lines.size()) << c.bytes;
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i], c.lines[i]);
  }
}

TEST(LogText, LinesAreViewsIntoTheFileBuffer) {
  const std::string dir = testing::makeTempDir();
  // The file mixes CR LF and LF and lacks a final line end. "one\r\n" takes 5 bytes, which is why
  // the second line must start 5 bytes past the first.
  const std::string path = testing::WriteLog(dir, "a.log", "one\r\ntwo\nthree");
  reference::LogText text;
  ASSERT_TRUE(text.Read(path));
  ASSERT_EQ(text.lines().size(), 3u);
  EXPECT_EQ(text.lines()[2], "three");
  // consecutive lines lie in one buffer, separated only by their line ends
  EXPECT_EQ(text.lines()[1].data(), text.lines()[0].data() + 5);
}

TEST(LogText, FailsOnMissingFileAndFolder) {
  const std::string dir = testing::makeTempDir();
  reference::LogText text;
  EXPECT_FALSE(text.Read(dir + "/missing.log"));
  // A folder path fails like a missing file, though it exists.
  EXPECT_FALSE(text.Read(dir));
}

}  // namespace
}  // namespace logven::engine
