// The header tests and the NIFTY header fields, each case held against the engine's rule and the
// reference engine's own; the posts that hold a line, as the reference engine finds them.
#include <gtest/gtest.h>

#include "LinePosts.h"
#include "searcher/PostBoundaries.h"

namespace logven::engine {
namespace {

using reference::Lines;
using reference::PostSpan;

// A second NIFTY header line of more than 20 bytes: RNo 12 in parentheses, the date from offset 7
// and the five-digit parent number "01230" at offsets 23 to 27, so it serves both the header and
// the field tests.
const std::string kSecond = "(12)   98/01/23 12:34  01230 comment";

// One line and the line after it, with whether the pair must read as a header; the NIFTY and BM
// tables share it.
struct PairCase {
  std::string line, next;
  bool header;
};

TEST(IsNiftyHeader, FirstLineDigitsSlashAndSecondLineParentheses) {
  // Taken together the cases give the rule: five ASCII digits then '/' open the first line, and
  // the second starts with '(' at offset 0, holds only blanks and digits before a ')' and is at
  // least 21 bytes long.
  const PairCase cases[] = {
      {"01234/01240 ABC01234  HANDLE  SUBJECT", kSecond, true},
      {"01234/", kSecond, true},
      {"01234/", "(  7)   98/01/23 12:34", true},
      {"01234/", "(7 )   98/01/23 12:34", true},  // passes, though its RNo is unreadable
      {"01234/", "()     98/01/23 12:34", true},
      {"01234/", "(1)345678901234567890", true},  // 21 bytes
      {"01234/", "(1)34567890123456789", false},  // 20 bytes
      {"1234/01240 ABC", kSecond, false},
      {"01234 01240 ABC", kSecond, false},
      {"\x82\x4F\x82\x50\x82\x51\x82\x52\x82\x53/x", kSecond, false},  // full-width digits
      {"0123/", kSecond, false},
      {"01234/", " (12)  98/01/23 12:34 x", false},
      {"01234/", "(1a)   98/01/23 12:34 x", false},
      {"01234/", "(12    98/01/23 12:34 x", false},
      {"01234/", "(-1)   98/01/23 12:34 x", false},
  };
  // Each case goes to the engine's two-string check and to the reference over a two-line list at
  // index 0, so the two rules cannot drift apart.
  for (const auto& c : cases) {
    EXPECT_EQ(IsNiftyHeaderPair(c.line, c.next), c.header) << c.line << " / " << c.next;
    const Lines lines{c.line, c.next};
    EXPECT_EQ(reference::IsNiftyHeader(lines, 0), c.header) << c.line << " / " << c.next;
  }
}

// The reference looks at the line after the given index; with none there the line cannot start a
// header.
TEST(IsNiftyHeader, NeedsALineAfterIt) {
  const Lines lines{"01234/01240 ABC"};
  EXPECT_FALSE(reference::IsNiftyHeader(lines, 0));
}

// A second header line with the RNo and parent number it should yield, nullopt where the field
// cannot be read.
struct FieldCase {
  std::string second;
  std::optional<std::int32_t> rno;
  std::optional<std::string> parent;
};

// RNo takes the digits in the parentheses after leading blanks; a trailing blank or an empty pair
// gives nullopt, and 2147483647 passes while 2147483648 does not fit an int32. The parent number
// is read from offsets 23 to 27 and must come out as five digits.
TEST(NiftyFields, RNoAndParentNumber) {
  const FieldCase cases[] = {
      {kSecond, 12, "01230"},
      {"(  7)  98/01/23 12:34  00100 x", 7, "00100"},
      {"(7 )   98/01/23 12:34  00100 x", std::nullopt, "00100"},
      {"()     98/01/23 12:34  00100 x", std::nullopt, "00100"},
      {"(2147483647) 98/01/23 12:34", 2147483647, std::nullopt},
      {"(2147483648) 98/01/23 12:34", std::nullopt, std::nullopt},
      {"(99999999999999999999) 98/01/23", std::nullopt, std::nullopt},
      {"(3)    98/01/23 12:34  0123", 3, std::nullopt},    // 28 bytes: no parent
      {"(3)    98/01/23 12:34  0123 x", 3, std::nullopt},  // four digits after trimming
      {"(3)    98/01/23 12:34  01a30", 3, std::nullopt},
      {"(3)    98/01/23 12:34   0123", 3, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RNo(c.second), c.rno) << c.second;
    EXPECT_EQ(reference::RNo(c.second), c.rno) << c.second;
    EXPECT_EQ(ParentNumber(c.second), c.parent) << c.second;
    EXPECT_EQ(reference::ParentNumber(c.second), c.parent) << c.second;
  }
  EXPECT_EQ(MessageNumber("01234/01240 ABC"), "01234");
  EXPECT_EQ(reference::MessageNumber("01234/01240 ABC"), "01234");
}

// The marker must be "-NUM-" in upper case followed by a blank, and the next line five digits
// followed by a blank; the subject's length plays no part here.
TEST(IsBmHeader, NumMarkerThenNumberedLine) {
  const PairCase cases[] = {
      {"-NUM- 0001", "00123 SUBJECT OF THE POST HERE", true},
      {"-NUM- 0001", "00123 SHORT", true},  // begins a post; the post does not count
      {"-NUM- ", "00123 ", true},
      {"-num- 0001", "00123 SUBJECT OF THE POST HERE", false},
      {"-NUM-", "00123 SUBJECT OF THE POST HERE", false},
      {"-NUM-X0001", "00123 SUBJECT OF THE POST HERE", false},
      {"-NUM- 0001", "0123 SUBJECT OF THE POST HERE", false},
      {"-NUM- 0001", "00123/SUBJECT OF THE POST HERE", false},
      {"-NUM- 0001", "00123", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsBmHeaderPair(c.line, c.next), c.header) << c.line << " / " << c.next;
    const Lines lines{c.line, c.next};
    EXPECT_EQ(reference::IsBmHeader(lines, 0), c.header) << c.line << " / " << c.next;
  }
  // A marker with no following line never starts a post.
  EXPECT_FALSE(reference::IsBmHeader(Lines{"-NUM- 0001"}, 0));
}

// One line decides alone: five digits then a blank, and "00123" with nothing after it fails.
TEST(IsOtherHeader, FiveDigitsAndABlank) {
  const std::pair<std::string, bool> cases[] = {
      {"00123 text", true}, {"00123 ", true}, {"00123", false}, {"00123/text", false}, {" 0123 text", false},
  };
  for (const auto& [line, header] : cases) {
    EXPECT_EQ(IsOtherHeaderLine(line), header) << line;
    EXPECT_EQ(reference::IsOtherHeader(Lines{line}, 0), header) << line;
  }
}

// A line index and the post span expected to hold it, or nullopt when no post holds it.
struct HoldCase {
  std::size_t k;
  std::optional<PostSpan> post;
};

void ExpectPosts(HostLayout layout, const Lines& lines, const std::vector<HoldCase>& cases) {
  for (const auto& c : cases) {
    const auto post = reference::PostHolding(layout, lines, c.k);
    EXPECT_EQ(post, c.post) << "layout " << static_cast<int>(layout) << " line " << c.k;
  }
}

TEST(PostHolding, NiftyPostsRunToTheNextHeader) {
  const Lines lines{"preamble", "00001/x", kSecond, "body", "00002/x", kSecond, "00003/x", "(short)", "tail"};
  // line 6 is no header (its next line is short), so post 00002 runs to the end
  ExpectPosts(HostLayout::Nifty, lines,
              {{0, std::nullopt}, {1, PostSpan{1, 4}}, {3, PostSpan{1, 4}}, {4, PostSpan{4, 9}}, {8, PostSpan{4, 9}}});
}

TEST(PostHolding, BmAndOtherHeaders) {
  const Lines bm{"top", "-NUM- 1", "00001 A SUBJECT LONG ENOUGH", "b", "-NUM- 2", "00002 SHORT", "c"};
  ExpectPosts(HostLayout::Bm, bm, {{0, std::nullopt}, {3, PostSpan{1, 4}}, {6, PostSpan{4, 7}}});
  EXPECT_TRUE(reference::PostCounts(HostLayout::Bm, bm, PostSpan{1, 4}));
  EXPECT_FALSE(reference::PostCounts(HostLayout::Bm, bm, PostSpan{4, 7}));
  EXPECT_EQ(reference::ShownLine(HostLayout::Bm, PostSpan{1, 4}), 2u);

  const Lines other{"00001 a", "x", "00002/no", "00003 b", "y"};
  ExpectPosts(HostLayout::Other, other, {{1, PostSpan{0, 3}}, {2, PostSpan{0, 3}}, {4, PostSpan{3, 5}}});
  EXPECT_EQ(reference::ShownLine(HostLayout::Other, PostSpan{3, 5}), 3u);
}

TEST(PostHolding, TwoLineBlocks) {
  const Lines lines{"aaaaaa", "bbbbbb", "cc", "dddddd"};
  ExpectPosts(HostLayout::TwoLine, lines,
              {{1, PostSpan{1, 3}}, {0, PostSpan{0, 3}}, {2, PostSpan{1, 4}}, {3, PostSpan{3, 4}}});
  // a short line with no longer line above it lies in no block
  ExpectPosts(HostLayout::TwoLine, Lines{"ab", "cd", "eeeeee"}, {{1, std::nullopt}, {2, PostSpan{2, 3}}});
  // the line after the found one always belongs, and short lines after it join the block
  ExpectPosts(HostLayout::TwoLine, Lines{"aaaaaa", "bbbbbb", "x", "", "y", "ffffff"}, {{0, PostSpan{0, 5}}});
}

}  // namespace
}  // namespace logven::engine
