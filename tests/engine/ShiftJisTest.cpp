#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ShiftJis.h"

namespace logven::engine {
namespace {

struct UpperCase {
  std::string in, out;
};

TEST(UpperText, FoldsOnlySingleByteLettersOutsideDoubleByteCharacters) {
  const UpperCase cases[] = {
      {"abc xyz 09", "ABC XYZ 09"},
      {"\x95\x5C"
       "a",
       "\x95\x5C"
       "A"},  // 表 then a: the letter after the kanji is folded
      {"\x81\x61"
       "b",
       "\x81\x61"
       "B"},  // 0x61 as a second byte stays small
      {"\x88\x9F\x88\x9F"
       "c",
       "\x88\x9F\x88\x9F"
       "C"},
      {"\xB1\xB2"
       "d",
       "\xB1\xB2"
       "D"},               // half-width katakana are single bytes
      {"e\x81", "E\x81"},  // a lead byte at the end pairs with nothing
      {"\xE0\x7A\xFC\x61z", "\xE0\x7A\xFC\x61Z"},
      {"\xFD"
       "a",
       "\xFD"
       "A"},  // 0xFD is no lead byte
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperText(c.in), c.out) << c.in;
}

TEST(UpperText, LeavesFullWidthLettersAlone) {
  EXPECT_EQ(UpperText(testing::Sj("ａｂｃログ")), testing::Sj("ａｂｃログ"));
}

struct FindCase {
  std::string needle, text;
  std::size_t pos;
};

TEST(FindText, SkipsMatchesThatBeginOnASecondByte) {
  const FindCase cases[] = {
      {"abc", "xxabc", 3},
      {"ab", "aab", 2},
      {"", "abc", 0},
      {"a", "", 0},
      {"x", "abc", 0},
      {"\\", "\x95\x5C", 0},  // the 0x5C of 表 is no backslash
      {"\\", "\x95\x5C\\", 3},
      {"\x5C\x5C", "\x95\x5C\x5C\x5C", 3},  // first hit on the second byte, next one counts
      {"a",
       "\x81"
       "a"
       "a",
       3},
      {"B", "\x82\x42", 0},
      {"\x82\x42", "\x82\x42", 1},
      {"\x42\x82", "\x82\x42\x82\x42", 0},  // every hit starts on a second byte
      {"abc", "ABC", 0},                    // bytes compared exactly
  };
  for (const auto& c : cases) EXPECT_EQ(FindText(c.needle, c.text), c.pos) << c.needle << " in " << c.text;
}

TEST(FindText, CharacterStartsAreReadFromTheFirstByte) {
  // characters: "a", 0x95 0x5C, 0x81 0x81, "b"
  const std::string text =
      "a\x95\x5C\x81\x81"
      "b";
  EXPECT_EQ(FindText("\x95", text), 2u);
  EXPECT_EQ(FindText("\x5C", text), 0u);
  EXPECT_EQ(FindText("\x81", text), 4u);
  EXPECT_EQ(FindText("\x81"
                     "b",
                     text),
            0u);
  EXPECT_EQ(FindText("b", text), 6u);
}

}  // namespace
}  // namespace logven::engine
