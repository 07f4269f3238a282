// A text that grows at its end (a log being captured): the line index goes on from where it ended and
// comes to the rows and lines a fresh index of the longer text has.
#include <gtest/gtest.h>

#include "LineFilter.h"
#include "LineIndex.h"

#include <thread>

using namespace logven::notepad;

namespace {

// The first `shown` bytes of a text.
class GrowingSource : public ByteSource {
 public:
  explicit GrowingSource(std::string bytes) : bytes_(std::move(bytes)) {}
  void show(std::int64_t n) { shown_ = n; }
  std::int64_t size() const override { return shown_; }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override {
    if (offset >= shown_) return 0;
    return memory_.read(offset, out, std::min<std::size_t>(n, static_cast<std::size_t>(shown_ - offset)));
  }

 private:
  std::string bytes_;
  MemorySource memory_{bytes_};
  std::int64_t shown_ = 0;
};

std::vector<std::int64_t> rowStarts(const LineIndex& index) {
  std::vector<std::int64_t> out;
  for (std::int64_t row = 0;; ++row) {
    const auto start = index.startOfRow(row);
    if (!start) break;
    out.push_back(*start);
  }
  return out;
}

TEST(LineIndexGrowth, GoesOnWhereItEndedAndAgreesWithAFreshIndex) {
  // Short lines, a line of 20000 bytes with double-byte characters, a CR LF cut between two writes.
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\r\n";
  for (int i = 0; i < 5000; ++i)
    text +=
        "\x8A\xBF"
        "ab";
  text += "\r\n";
  for (int i = 0; i < 300; ++i) text += "more " + std::to_string(i) + "\n";
  auto growing = std::make_shared<GrowingSource>(text);
  LineIndex index(growing, CharSet::ShiftJis);
  // Ends of writes: in the short lines, twice inside the long line, after its line end, at the end.
  for (const std::int64_t end :
       {std::int64_t{1000}, std::int64_t{3000}, std::int64_t{9000},
        static_cast<std::int64_t>(text.find("\r\nmore")) + 2, static_cast<std::int64_t>(text.size())}) {
    growing->show(end);
    if (end == 1000) {
      index.build();
    } else {
      index.extend();
      while (!index.progress().done) std::this_thread::yield();
    }
    auto fresh = std::make_shared<GrowingSource>(text);
    fresh->show(end);
    LineIndex expected(fresh, CharSet::ShiftJis);
    expected.build();
    EXPECT_EQ(index.progress().lines, expected.progress().lines) << end;
    EXPECT_EQ(index.progress().rows, expected.progress().rows) << end;
    EXPECT_EQ(rowStarts(index), rowStarts(expected)) << end;
  }
}

// The list of lines that hold a word goes on as the text grows, and comes to what a fresh look at the
// longer text finds: a word written in two pieces, a CR LF cut between two writes, a double-byte
// character whose trail byte looks like a letter of the word.
TEST(LineFilterGrowth, GoesOnWhereItEndedAndAgreesWithAFreshLook) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += i % 7 == 0 ? "a zaurus " + std::to_string(i) + "\r\n" : "line\r\n";
  const auto cut = static_cast<std::int64_t>(text.size());
  text += "half zau";
  const auto halfWord = static_cast<std::int64_t>(text.size());
  text += "rus here\r";
  const auto halfCrLf = static_cast<std::int64_t>(text.size());
  text += "\nzaurus\r\n\x83zaurus\x82\x60zaurus\r\nno\r\nend zaurus";
  auto growing = std::make_shared<GrowingSource>(text);
  LineFilter filter(growing, TextMatcher({"zaurus"}, true, CharSet::ShiftJis));
  for (const std::int64_t end : {cut, halfWord, halfCrLf, static_cast<std::int64_t>(text.size())}) {
    growing->show(end);
    if (end == cut) {
      filter.run();
    } else {
      filter.extend();
      while (!filter.done()) std::this_thread::yield();
    }
    EXPECT_EQ(filter.covered(), end);
    auto fresh = std::make_shared<GrowingSource>(text);
    fresh->show(end);
    LineFilter expected(fresh, TextMatcher({"zaurus"}, true, CharSet::ShiftJis));
    expected.run();
    EXPECT_EQ(filter.hitsFrom(0), expected.hitsFrom(0)) << end;
  }
  // The last look listed the line of the split word once, and the lines after it with their numbers.
  const std::vector<FilterHit> hits = filter.hitsFrom(0);
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[hits.size() - 1].line, 204);
  EXPECT_EQ(hits[hits.size() - 3].line, 201);
}

}  // namespace
