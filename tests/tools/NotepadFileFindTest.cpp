// Find through a whole text: directions, wrapping, the Shift-JIS rule at chunk edges, and stopping.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "FileFinder.h"

using namespace logven::notepad;

namespace {

FindResult find(const std::string& text, const std::string& needle, std::int64_t from, bool backward = false,
                bool wrap = true, bool ignoreCase = true) {
  FindRequest request{needle, ignoreCase, backward, wrap, from, {}};
  FileFinder finder(std::make_shared<MemorySource>(text), CharSet::ShiftJis, request);
  return finder.run();
}

// "ソ" (0x83 0x5C) and "パ" (0x83 'p') hold ASCII-looking second bytes.
const std::string kText = "\x83\x5C \x83p \\ Pa \x83\x5C pa";
//                         0    2 3    5 6 8   11 13

TEST(FileFinder, ForwardAndBackwardNeverStartOnASecondByte) {
  EXPECT_EQ(find(kText, "\\", 0).offset, 6);
  EXPECT_EQ(find(kText, "p", 0).offset, 8);  // not the 'p' of "パ" at 4
  EXPECT_EQ(find(kText, "PA", 9).offset, 14);
  EXPECT_EQ(find(kText, "pa", kText.size(), true).offset, 14);
  EXPECT_EQ(find(kText, "pa", 14, true).offset, 8);
  EXPECT_EQ(find(kText, "\\", 6, true, false).offset, -1);         // only second bytes before it
  EXPECT_EQ(find(kText, "pA", 0, false, true, false).offset, -1);  // letter case kept
}

TEST(FileFinder, WrapsRoundOnceAndSaysSo) {
  FindResult r = find(kText, "\\", 7);
  EXPECT_EQ(r.offset, 6);
  EXPECT_TRUE(r.wrapped);
  r = find(kText, "pa", 10, true);
  EXPECT_EQ(r.offset, 8);
  EXPECT_FALSE(r.wrapped);
  r = find(kText, "pa", 3, true);
  EXPECT_EQ(r.offset, 14);
  EXPECT_TRUE(r.wrapped);
  EXPECT_FALSE(find(kText, "\\", 7, false, false).found());
}

// Words across the 4 MiB steps of the find, and second bytes whose lead byte lies thousands of bytes
// back in a run of lead-range bytes ("亜" is 0x88 0x9F).
TEST(FileFinder, FindsAcrossChunkEdgesAndJudgesSecondBytesFarBack) {
  const std::int64_t edge = 4 * 1024 * 1024;
  std::string text(static_cast<std::size_t>(edge) - 3, '.');
  text += "zaurus";  // straddles the edge
  text += std::string(1000, '.');
  std::string run;
  for (int i = 0; i < 6000; ++i) run += "\x88\x9F";
  text += run + "\x88" + "W";  // 'W' is the second byte of 0x88 0x57: no match
  const std::int64_t decoy = static_cast<std::int64_t>(text.size()) - 1;
  text += run + "W";  // a real 'W' after whole characters
  const std::int64_t real = static_cast<std::int64_t>(text.size()) - 1;

  EXPECT_EQ(find(text, "ZAURUS", 0).offset, edge - 3);
  EXPECT_EQ(find(text, "ZAURUS", static_cast<std::int64_t>(text.size()), true).offset, edge - 3);
  EXPECT_EQ(find(text, "w", 0).offset, real);
  EXPECT_EQ(find(text, "w", static_cast<std::int64_t>(text.size()), true).offset, real);
  EXPECT_EQ(find(text, "w", real, true, false).offset, -1);
  EXPECT_NE(decoy, real);
}

// A text of a gigabyte that exists only as it is read: the find can be stopped and says so.
class EndlessDots : public ByteSource {
 public:
  std::int64_t size() const override { return std::int64_t{1} << 30; }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override {
    n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), size() - offset));
    std::memset(out, '.', n);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return n;
  }
};

TEST(FileFinder, StopsWhenAskedAndReportsHowFarItCame) {
  FileFinder finder(std::make_shared<EndlessDots>(), CharSet::ShiftJis, FindRequest{"x", true, false, true, 0, {}});
  finder.start();
  while (finder.progress() == 0.0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_LT(finder.progress(), 1.0);
  finder.stop();
  while (!finder.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const FindResult r = finder.result();
  EXPECT_TRUE(r.stopped);
  EXPECT_FALSE(r.found());
}

}  // namespace

namespace {

TEST(PatternFind, MatchesOverTheDecodedTextAndNeverInsideACharacter) {
  // "ソ" is 0x83 0x5C: its second byte is a backslash, "ア" 0x83 0x41 ends in "A".
  const std::string text =
      "abc\r\n\x83\x5C"
      "A12 x\x83\x41"
      "B34\r\nend A99\r\n";
  auto find = [&text](const QString& pattern, std::int64_t from, bool backward) {
    FindRequest request{"", true, backward, false, from, QRegularExpression(pattern)};
    FileFinder finder(std::make_shared<MemorySource>(text), CharSet::ShiftJis, request);
    return finder.run();
  };
  const std::int64_t line2 = 5;
  // "A\d+" from the start: the A after ソ, not the second byte of ア.
  FindResult r = find(QStringLiteral("A\\d+"), 0, false);
  EXPECT_EQ(r.offset, line2 + 2);
  EXPECT_EQ(r.length, 3);
  r = find(QStringLiteral("A\\d+"), line2 + 5, false);
  EXPECT_EQ(r.offset, static_cast<std::int64_t>(text.find("A99")));
  // A character class of Japanese text, and backwards from the end.
  r = find(QStringLiteral("[ア-ン]B\\d"), 0, false);
  EXPECT_EQ(r.offset, line2 + 7);
  EXPECT_EQ(r.length, 4);
  r = find(QStringLiteral("\\d\\d"), static_cast<std::int64_t>(text.size()), true);
  EXPECT_EQ(r.offset, static_cast<std::int64_t>(text.find("99")));
  EXPECT_FALSE(find(QStringLiteral("\\\\"), 0, false).found());  // no backslash character in the text
}

}  // namespace
