// The pieces of the streaming engine on their own: the candidate scan, line-end writing, the window.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "RandomLogs.h"
#include "ReferenceSearch.h"
#include "SpoolText.h"
#include "TempHome.h"
#include "matcher/KeywordMatcher.h"
#include "searcher/ByteWindow.h"
#include "shiftjis/LineEnds.h"
#include "sink/CrLfWriter.h"
#include "sink/TextSpool.h"

namespace logven::engine {
namespace {

TEST(KeywordMatcher, FoldsLettersButNotSecondBytesOrOtherBytes) {
  const struct {
    std::vector<std::string> keywords;
    std::string text;
    std::ptrdiff_t first;  // -1: none
  } cases[] = {
      {{"ABC"}, "xx abc", 3},
      {{"ABC"}, "xx aBC", 3},
      {{"ABC"}, "xx ab", -1},          // cut off by the end of the range
      {{"A@"}, "a`", -1},              // '@' | 0x20 is '`': only letters fold
      {{"\x82\x61"}, "\x82\x41", -1},  // a second byte is compared exactly
      {{"\x82\x61"}, "..\x82\x61", 2},
      {{"ZZZ", "LOG"}, std::string(40, '-') + "Log" + std::string(40, '-') + "zzz", 40},
      {{"\x83\x8D\x83O"}, std::string(100, '\x83') + "\x83\x8D\x83O", 100},  // the caller judges boundaries
      {{"Q"}, std::string(70, ' ') + "q", 70},
      {{"A\nB"}, "a\nb", -1},  // can never lie within a line
  };
  for (const auto& c : cases) {
    const KeywordMatcher m(c.keywords);
    const char* hit = m.Next(c.text.data(), c.text.data() + c.text.size());
    const std::ptrdiff_t at = hit - c.text.data();
    EXPECT_EQ(at == static_cast<std::ptrdiff_t>(c.text.size()) ? -1 : at, c.first) << c.keywords[0] << " in " << c.text;
  }
  EXPECT_FALSE(KeywordMatcher({"A", "B\rC"}).allUsable());
  EXPECT_EQ(KeywordMatcher({"A", "B\rC"}).count(), 1u);
}

// The portable scan (every processor but x86) finds what the x86 scan finds, hit after hit.
TEST(KeywordMatcher, PortableScanFindsWhatTheBestScanFinds) {
  logven::testing::RandomLogs random(77);
  for (int round = 0; round < 300; ++round) {
    const std::string text = random.Log(static_cast<std::size_t>(1 + random.Pick(40)));
    const auto request =
        PrepareKeywordSearch({HostLayout::Nifty, random.KeywordText(), ',', false, {{"x", true, ""}}, false});
    ASSERT_TRUE(request.ok);
    const KeywordMatcher best(request.request.keywords),
        portable(request.request.keywords, KeywordMatcher::Scan::Portable);
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
      const char* hit = best.Next(p, end);
      ASSERT_EQ(portable.Next(p, end) - text.data(), hit - text.data()) << "round " << round;
      p = hit + 1;
    }
  }
}

TEST(CrLfWriter, EveryLineEndBecomesCrLfAcrossPieces) {
  const struct {
    std::vector<std::string> pieces;
    std::string out;
  } cases[] = {
      {{"a\r\nb\r\n"}, "a\r\nb\r\n"},
      {{"a\nb\rc"}, "a\r\nb\r\nc\r\n"},
      {{"a\r", "\nb\n"}, "a\r\nb\r\n"},    // CR LF split between two pieces
      {{"a\r", "\rb"}, "a\r\n\r\nb\r\n"},  // two CR: an empty line between
      {{"ab", "c\n"}, "abc\r\n"},
      {{"\n\n"}, "\r\n\r\n"},
      {{""}, ""},
  };
  for (const auto& c : cases) {
    TextSpool spool;
    CrLfWriter writer(spool);
    for (const auto& p : c.pieces) writer.Feed(p.data(), p.data() + p.size());
    writer.Finish();
    EXPECT_EQ(testing::SpoolText(spool), c.out) << c.pieces[0];
  }
}

// Long texts, where whole runs of CR LF lines go on in one piece: the same as line by line, wherever
// the pieces are cut and whatever the line ends are.
TEST(CrLfWriter, LongTextsInRandomPiecesGiveEveryLineWithCrLf) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const int lines = static_cast<int>(random() % 40);
    const bool mixed = random() % 3 == 0;  // else every line end is CR LF, now and then not the last
    for (int i = 0; i < lines; ++i) {
      text += std::string(random() % 70, static_cast<char>('a' + random() % 26));
      const auto end = random() % 8;
      text += !mixed || end < 5 ? "\r\n" : end == 5 ? "\n" : end == 6 ? "\r" : "\n\r";
    }
    if (random() % 4 == 0) text += "tail";
    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        expected += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        expected += text[i];
      }
    }
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') expected += "\r\n";

    TextSpool spool;
    CrLfWriter writer(spool);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t piece =
          std::min<std::size_t>(text.size() - at, random() % 3 == 0 ? random() % 4 : random() % 300);
      writer.Feed(text.data() + at, text.data() + at + piece);
      at += piece;
    }
    writer.Finish();
    ASSERT_EQ(testing::SpoolText(spool), expected) << "round " << round;
  }
}

TEST(ByteWindow, StopsAtNulSlidesAndGrowsForOneLongLine) {
  const std::string dir = logven::testing::makeTempDir("win");
  const std::string path =
      logven::testing::WriteLog(dir, "w.log", std::string(100, 'x') + "\n" + "tail" + '\0' + "gone");
  ByteWindow w(16, 64);
  const auto source = OpenFileSource(path);
  ASSERT_TRUE(source);
  ASSERT_TRUE(w.Open(*source));
  EXPECT_EQ(w.end() - w.base(), 16);
  // the first line does not fit: keeping it makes the buffer grow, up to its limit
  EXPECT_EQ(w.Slide(0), ByteWindow::Fill::More);
  EXPECT_EQ(w.end(), 32);
  EXPECT_EQ(w.Slide(0), ByteWindow::Fill::More);
  EXPECT_EQ(w.end(), 64);
  EXPECT_EQ(w.Slide(0), ByteWindow::Fill::TooLong);
  EXPECT_EQ(w.Slide(64), ByteWindow::Fill::More);  // the rest fits once the first 64 bytes go
  EXPECT_TRUE(w.atEnd());
  EXPECT_EQ(std::string(w.at(101), static_cast<std::size_t>(w.end() - 101)), "tail");
  EXPECT_FALSE(OpenFileSource(dir));
  EXPECT_FALSE(OpenFileSource(dir + "/missing"));
}

TEST(StreamingSearch, LineLongerThanTheWindowLimitEndsTheRunWithTheErrorLine) {
  const std::string dir = logven::testing::makeTempDir("long");
  const std::string f = logven::testing::WriteLog(dir, "L.LOG", "00001 key\r\n" + std::string(5000, 'x') + "\r\n");
  const auto p = PrepareKeywordSearch({HostLayout::Other, "key", ',', false, {{f, true, ""}}, false});
  SearchOutput out;
  SearchHooks hooks;
  SearchOptions small;
  small.windowCapacity = 256;
  small.windowMaxCapacity = 1024;
  const auto outcome = RunKeywordSearch(p.request, hooks, out, small);
  EXPECT_EQ(outcome.end, RunEnd::Error);
  EXPECT_EQ(testing::SpoolLines(out.summary)[testing::SpoolLines(out.summary).size() - 2], "[Error]");
  // with room for the line the same file is searched
  SearchOutput roomy;
  small.windowMaxCapacity = 8192;
  EXPECT_EQ(RunKeywordSearch(p.request, hooks, roomy, small).total, 1);
}

TEST(StreamingSearch, AndWithAKeywordHoldingALineEndReportsNothing) {
  const std::string dir = logven::testing::makeTempDir("and");
  const std::string f = logven::testing::WriteLog(dir, "A.LOG", "00001 a\r\nb\r\n00002 a b\r\n");
  for (const bool matchAll : {true, false}) {
    const auto p = PrepareKeywordSearch({HostLayout::Other, "a,\nb", ',', matchAll, {{f, true, ""}}, false});
    ASSERT_TRUE(p.ok);
    SearchHooks hooks;
    SearchOutput got;
    const auto expected = reference::KeywordSearch(p.request);
    SearchOptions small;
    small.windowCapacity = 64;
    small.windowMaxCapacity = 1024;
    EXPECT_EQ(RunKeywordSearch(p.request, hooks, got, small).total, expected.total);
    EXPECT_EQ(testing::SpoolText(got.summary), reference::CrLfText(expected.summary));
    EXPECT_EQ(testing::SpoolText(got.result), reference::CrLfText(expected.result));
  }
}

// A source read from its start only (an archive's member): going back costs a read from the start,
// so bytes the window still holds come from the window.
TEST(ByteWindow, BytesStillInTheWindowAreNotReadFromAStreamAgain) {
  class Stream : public ByteSource {
   public:
    explicit Stream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::int64_t Read(char* out, std::size_t n) override {
      n = std::min(n, bytes_.size() - at_);
      std::memcpy(out, bytes_.data() + at_, n);
      at_ += n;
      return static_cast<std::int64_t>(n);
    }
    bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override {
      ++readsAgain;
      if (offset < 0 || static_cast<std::size_t>(offset) + n > bytes_.size()) return false;
      std::memcpy(out, bytes_.data() + offset, n);
      return true;
    }
    mutable int readsAgain = 0;

   private:
    std::string bytes_;
    std::size_t at_ = 0;
  };
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
  Stream stream(text);
  ByteWindow window(4096, 1 << 20);
  ASSERT_TRUE(window.Open(stream));
  ASSERT_GT(window.end(), 100);
  char got[50];
  ASSERT_TRUE(window.ReadAt(50, got, sizeof got));
  EXPECT_EQ(std::string(got, sizeof got), text.substr(50, sizeof got));
  EXPECT_EQ(stream.readsAgain, 0);
  // Bytes the window has let go of are read again from the source.
  ASSERT_EQ(window.Slide(window.end()), ByteWindow::Fill::More);
  ASSERT_GT(window.base(), 100);
  ASSERT_TRUE(window.ReadAt(50, got, sizeof got));
  EXPECT_EQ(std::string(got, sizeof got), text.substr(50, sizeof got));
  EXPECT_EQ(stream.readsAgain, 1);
}

}  // namespace
}  // namespace logven::engine
