// Rows and the line index against a plain reading of the same bytes.
#include <gtest/gtest.h>

#include <random>

#include "LineIndex.h"
#include "RowRules.h"

using namespace logven::notepad;

namespace {

struct PlainRow {
  std::int64_t start, end;
  bool endsLine;
  bool operator==(const PlainRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PlainRow& r) {
  return os << "[" << r.start << "," << r.end << (r.endsLine ? " eol]" : "]");
}

bool isLead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The plain reading: cut at line ends; then cut a long line, walking its characters from its start,
// at each multiple of kMaxRowBytes that lies half a row or more past the start of the row it ends
// (at the start of the character that holds the multiple), unless the line ends there or before.
std::vector<PlainRow> plainRows(const std::string& t, CharSet chars) {
  std::vector<PlainRow> rows;
  const auto n = static_cast<std::int64_t>(t.size());
  auto isContinuation = [&](std::int64_t p) { return p < n && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80; };
  std::int64_t pos = 0;
  while (true) {
    std::int64_t e = pos;
    while (e < n && t[e] != '\r' && t[e] != '\n') ++e;
    std::int64_t s = pos;
    std::int64_t walked = pos;  // a character start, walking from the line start
    while (true) {
      const std::int64_t m = (s + kMaxRowBytes / 2 + kMaxRowBytes - 1) / kMaxRowBytes * kMaxRowBytes;
      std::int64_t c = m;
      if (chars == CharSet::ShiftJis) {
        while (true) {
          const std::int64_t width = walked < n && isLead(static_cast<unsigned char>(t[walked])) ? 2 : 1;
          if (walked + width > m) break;
          walked += width;
        }
        c = walked;
      } else {
        int back = 0;
        while (back < 3 && isContinuation(c)) --c, ++back;
        if (isContinuation(c)) c = m;
      }
      if (e <= c) break;
      rows.push_back({s, c, false});
      s = c;
    }
    if (e == n) {
      rows.push_back({s, n, false});
      return rows;
    }
    rows.push_back({s, e, true});
    pos = e + ((t[e] == '\r' && e + 1 < n && t[e + 1] == '\n') ? 2 : 1);
  }
}

std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// "亜" is 0x88 0x9F: both bytes lie in the lead range, the hardest case for finding character starts.
const std::string kA = "\x88\x9F";

struct RowsCase {
  const char* name;
  std::string bytes;
  CharSet chars = CharSet::ShiftJis;
};

class RowsTable : public ::testing::TestWithParam<RowsCase> {};

TEST_P(RowsTable, RowsStepsAndIndexAgreeWithThePlainReading) {
  const RowsCase& c = GetParam();
  const auto text = std::make_shared<MemorySource>(c.bytes);
  const std::vector<PlainRow> expected = plainRows(c.bytes, c.chars);

  // Stepping forwards.
  std::vector<PlainRow> stepped;
  for (std::int64_t start = 0;;) {
    const Row row = rowAt(*text, c.chars, start);
    stepped.push_back({row.start, row.end, row.endsLine});
    if (row.last) break;
    ASSERT_GT(row.next, start);
    start = row.next;
  }
  ASSERT_EQ(stepped, expected);

  // Stepping backwards, and the row that holds each byte.
  for (std::size_t i = 1; i < expected.size(); ++i)
    ASSERT_EQ(previousRowStart(*text, c.chars, expected[i].start), expected[i - 1].start) << "row " << i;
  std::size_t row = 0;
  const auto size = static_cast<std::int64_t>(c.bytes.size());
  const std::int64_t step = size > 100000 ? 997 : 1;
  for (std::int64_t at = 0; at <= size; at += step) {
    while (row + 1 < expected.size() && expected[row + 1].start <= at) ++row;
    ASSERT_EQ(rowStartContaining(*text, c.chars, at), expected[row].start) << "byte " << at;
  }

  // The index.
  LineIndex index(text, c.chars);
  index.build();
  const LineIndex::Progress done = index.progress();
  EXPECT_TRUE(done.done);
  EXPECT_EQ(done.bytes, size);
  ASSERT_EQ(done.rows, static_cast<std::int64_t>(expected.size()));
  std::int64_t line = 0;
  const std::size_t stride = expected.size() > 10000 ? 7 : 1;  // every row of the small texts
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto r = static_cast<std::int64_t>(i);
    const bool firstOfLine = i == 0 || expected[i - 1].endsLine;
    if (i % stride != 0 && i + 1 != expected.size()) {
      if (expected[i].endsLine) ++line;
      continue;
    }
    ASSERT_EQ(index.startOfRow(r), expected[i].start) << "row " << i;
    const auto place = index.placeOf(expected[i].start);
    ASSERT_TRUE(place.has_value());
    ASSERT_EQ(place->row, r);
    ASSERT_EQ(place->line, line);
    if (firstOfLine) {
      ASSERT_EQ(index.startOfLine(line), expected[i].start) << "line " << line;
    }
    if (expected[i].endsLine) ++line;
  }
  EXPECT_EQ(done.lines, line + 1);
  EXPECT_FALSE(index.startOfRow(done.rows).has_value());
  EXPECT_FALSE(index.startOfLine(done.lines).has_value());
}

std::string randomText(unsigned seed, std::size_t size) {
  // Line ends, NUL, lead bytes, second bytes that are backslashes or letters, and long runs.
  const std::string alphabet[] = {"a",        "\r",    "\n", "\r\n", std::string(1, '\0'), "\x82",
                                  "\x83\x5C", "\x83p", kA,   "\xB1", repeat(kA, 900),      repeat("x", 2500)};
  std::mt19937 rng(seed);
  std::string out;
  while (out.size() < size) out += alphabet[rng() % std::size(alphabet)];
  return out;
}

// A CR LF split by the index's 4 MiB read, and a long line across it.
std::string acrossTheIndexBuffer() {
  std::string s(4 * 1024 * 1024 - 1, 'a');
  for (std::size_t i = 100; i + 1 < s.size() - 20000; i += 61) s[i] = '\n';
  s += "\r\n";
  s += repeat(kA, 5000) + "\r" + "b";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RowsTable,
    ::testing::Values(RowsCase{"Empty", ""}, RowsCase{"OneLineNoEnd", "abc"},
                      RowsCase{"MixedLineEnds", "a\r\nb\nc\rd\r\n"}, RowsCase{"OnlyLineEnds", "\r\r\n\n\r\n\r"},
                      RowsCase{"EndsWithCr", "x\r"}, RowsCase{"NulBytes", std::string("a\0b\r\n\0\0\n\0", 9)},
                      RowsCase{"LoneLeadByteAtTheEnd", "abc\r\n\x82"},
                      RowsCase{"LeadByteBeforeALineEnd", "ab\x82\r\ncd\x82\n\x82"},
                      RowsCase{"LineEndingAtTheCut", repeat("y", 4096) + "\r\nz"},
                      RowsCase{"LineEndingJustAfterTheCut", repeat("y", 4097) + "\r\n" + repeat("y", 4097)},
                      RowsCase{"LeadByteJustBeforeTheCut", repeat("y", 4095) + "\x82\r\n" + repeat("y", 6143) + "\x82"},
                      RowsCase{"LongLineCutBeforeADoubleByteCharacter", "a" + repeat(kA, 6000) + "\r\n"},
                      RowsCase{"LongLineCutBetweenDoubleByteCharacters", repeat(kA, 6000) + "\n" + repeat(kA, 2049)},
                      RowsCase{"LongKanaLineWithLetterSecondBytes", repeat("\x83p\x83\x5C", 3000) + "\r"},
                      RowsCase{"LineOfTensOfRows", repeat("0123456789", 50000) + "\r\nend"},
                      RowsCase{"Utf8LongLine", "z" + repeat("\xE6\xA4\x9C", 3000) + "\n", CharSet::Utf8},
                      RowsCase{"Random1", randomText(1, 60000)}, RowsCase{"Random2", randomText(2, 60000)},
                      RowsCase{"AcrossTheIndexBuffer", acrossTheIndexBuffer()}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LineIndex, AnswersOnlyWhatItHasReachedWhileItRuns) {
  // Half a million short lines: the answers given while the index grows must be right ones.
  std::string bytes;
  for (int i = 0; i < 500000; ++i) bytes += "line\r\n";
  const auto text = std::make_shared<MemorySource>(bytes);
  LineIndex index(text, CharSet::ShiftJis);
  index.start();
  std::int64_t checked = 0;
  while (true) {
    const LineIndex::Progress p = index.progress();
    const std::int64_t last = p.rows - 1;
    if (const auto start = index.startOfRow(last)) {
      ASSERT_EQ(*start, last * 6);
      ++checked;
    }
    if (p.done) break;
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(index.progress().rows, 500001);
  EXPECT_EQ(index.startOfLine(499999), 499999 * 6);
}

}  // namespace
