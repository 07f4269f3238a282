/*
 * Checks the line-end scanners against plain byte-by-byte readings of random texts built from
 * small alphabets. Each test works out the expected answer with std::string operations and
 * compares it with what ForEachLineEndByte, FindLineEnd, FindLineStart, FindLineBeginningWithin,
 * CountLineEnds and LineEndLength report. The alphabets mix CR and LF with bytes such as 0x8D and
 * 0x8A, which differ from CR and LF only in the top bit, and with NUL and 0xFF. A scanner that
 * compared only part of a byte would then be caught. The seeds are fixed, so every run sees the
 * same texts.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shiftjis/LineEnds.h"

namespace logven::text {
namespace {

// Each CR and each LF counts here on its own, so a CRLF gives two positions. FindLineEnd must stop
// at the first of them, or at the end when there is none. FindLineStart, scanning back from the
// end, must land one byte past the last of them, or at the text start when there is none.
TEST(LineEnds, EveryCrAndLfIsFoundInOrder) {
  std::mt19937 random(3);
  const char alphabet[] = {'a', '\r', '\n', '\0', '\x8D', '\x8A', static_cast<char>(0xFF)};
  for (int round = 0; round < 300; ++round) {
    // The length runs from 0 to 69, so the empty text is covered: expected stays empty and both
    // finders return their limit.
    std::string text(random() % 70, '\0');
    for (char& b : text) b = alphabet[random() % sizeof alphabet];
    std::vector<std::size_t> expected, found;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\r' || text[i] == '\n') expected.push_back(i);
    ForEachLineEndByte(text.data(), text.size(), [&found](std::size_t i) { found.push_back(i); });
    ASSERT_EQ(found, expected) << round;
    const char* end = text.data() + text.size();
    const char* first = FindLineEnd(text.data(), end);
    ASSERT_EQ(first, expected.empty() ? end : text.data() + expected.front()) << round;
    // FindLineStart takes the point to scan back from first and the text start second.
    const char* lineStart = FindLineStart(end, text.data());
    ASSERT_EQ(lineStart, expected.empty() ? text.data() : text.data() + expected.back() + 1) << round;
  }
}

TEST(LineEnds, TheFirstLineBeginningWithinARangeIsFoundAcrossLineEndsOfEveryKind) {
  std::mt19937 random(7);
  // '/' and ':' lie just outside the digits, ',' and '.' around '-'
  const char alphabet[] = {'a', '\r', '\n', '\r', '\n', '0', '9', '5', '/', ':', '-', ',', '.', '\x8D'};
  const struct { unsigned char lo, hi; } ranges[] = {{'0', '9'}, {'-', '-'}};
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 80, '\0');
    for (char& b : text) b = alphabet[random() % sizeof alphabet];
    for (const auto& range : ranges) {
      std::size_t expected = text.size();  // none
      // Lines start at 0 and after each line end, with a CRLF taken as one end, so no empty line
      // is seen between its two bytes. Example with the range '0'..'9' and the text "a\r\n5":
      // start 0 holds 'a', e is 1, the CRLF moves start to 3, and '5' gives 3. A line end at the
      // very end leaves start at text.size(), and that empty last line is never a match.
      for (std::size_t start = 0; start < text.size();) {
        const auto first = static_cast<unsigned char>(text[start]);
        if (first >= range.lo && first <= range.hi) {
          expected = start;
          break;
        }
        const std::size_t e = text.find_first_of("\r\n", start);
        if (e == std::string::npos) break;
        start = e + (text.compare(e, 2, "\r\n") == 0 ? 2 : 1);
      }
      const char* found = FindLineBeginningWithin(text.data(), text.data() + text.size(), range.lo, range.hi);
      ASSERT_EQ(found ? static_cast<std::size_t>(found - text.data()) : text.size(), expected)
          << round << " " << range.lo;
    }
  }
}

TEST(LineEnds, CountingGivesEachCrLfOnceAndTheLastLineEndByte) {
  std::mt19937 random(5);
  const char alphabet[] = {'a', '\r', '\n', '\r', '\n', '\0', '\x8D', static_cast<char>(0xFF)};
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 90, '\0');
    for (char& b : text) b = alphabet[random() % sizeof alphabet];
    // afterCr says whether the byte before this piece was a CR, so an LF at index 0 may complete a
    // CRLF split across pieces. Example: afterCr true and "\nab\r" gives count 1 (only the CR) and
    // last 3. With no CR or LF, last stays text.size().
    const bool afterCr = random() % 2 == 1;
    std::size_t count = 0, last = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' && text[i] != '\n') continue;
      const bool lfOfCrLf = text[i] == '\n' && (i == 0 ? afterCr : text[i - 1] == '\r');
      if (!lfOfCrLf) ++count;
      last = i;
    }
    const LineEndCount counted = CountLineEnds(text.data(), text.size(), afterCr);
    ASSERT_EQ(counted.count, count) << round;
    ASSERT_EQ(counted.last, last) << round;
  }
}

TEST(LineEnds, CrLfIsOneLineEndOnlyWhenBothBytesAreThere) {
  const std::string text = "a\r\nb\rc\n\r";
  const char* end = text.data() + text.size();
  // LineEndLength is 2 only for a CR whose LF lies before the end given; every other CR or LF is
  // 1.
  EXPECT_EQ(LineEndLength(text.data() + 1, end), 2u);
  EXPECT_EQ(LineEndLength(text.data() + 4, end), 1u);              // CR then a letter
  EXPECT_EQ(LineEndLength(text.data() + 6, end), 1u);              // LF then CR: two line ends
  EXPECT_EQ(LineEndLength(text.data() + 7, end), 1u);              // CR at the very end
  EXPECT_EQ(LineEndLength(text.data() + 1, text.data() + 2), 1u);  // the LF lies past the end given
}

}  // namespace
}  // namespace logven::text
