// The lines that hold the words, each once with its number and start, across the reads of a large
// text, by the search's rule.
#include <gtest/gtest.h>

#include "LineFilter.h"

using namespace logven::notepad;

namespace {

std::vector<FilterHit> filter(const std::string& text, const std::vector<std::string>& words, CharSet chars) {
  LineFilter f(std::make_shared<MemorySource>(text), TextMatcher(words, true, chars));
  f.run();
  EXPECT_TRUE(f.done());
  return f.hitsFrom(0);
}

TEST(LineFilter, ListsEachLineOnceWithItsNumberWhateverItsLineEnd) {
  // CR LF, LF, a lone CR; "\x83\x40" is ァ, whose second byte is "@": no match there.
  const std::string text = "zero\r\none KEY key\nkey two\rthree \x83\x40x\r\n@four\r\n";
  EXPECT_EQ(filter(text, {"key", "@"}, CharSet::ShiftJis), (std::vector<FilterHit>{{1, 6}, {2, 18}, {4, 37}}));
  EXPECT_TRUE(filter(text, {"absent"}, CharSet::ShiftJis).empty());
}

TEST(LineFilter, AgreesWithALineByLineLookOverSeveralReads) {
  // About 9 MiB: the filter reads it in three pieces, lines and words cut at their edges.
  std::string text;
  std::vector<FilterHit> expected;
  for (std::int64_t line = 0; text.size() < 9 * 1024 * 1024; ++line) {
    const std::int64_t start = static_cast<std::int64_t>(text.size());
    std::string body = "line " + std::to_string(line) + std::string(static_cast<std::size_t>(line % 97), '.');
    if (line % 301 == 0) body += " NEEDLE";
    if (line % 977 == 0)
      body +=
          "\x83\x4E"
          "EEDLE";  // ク: its second byte is "N"
    if (line % 301 == 0) expected.push_back({line, start});
    text += body + (line % 5 == 0 ? "\r\n" : line % 5 == 1 ? "\r" : "\n");
  }
  EXPECT_EQ(filter(text, {"needle"}, CharSet::ShiftJis), expected);
}

}  // namespace
