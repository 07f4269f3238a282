#include <gtest/gtest.h>

#include <random>

#include "shiftjis/AsciiCase.h"
#include "shiftjis/LeadBytes.h"

namespace logven::text {
namespace {

struct UpperCase {
  std::string in, out;
};

TEST(ShiftJisUpper, FoldsOnlySingleByteLettersOutsideDoubleByteCharacters) {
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
  for (const auto& c : cases) EXPECT_EQ(ShiftJisUpper(c.in), c.out) << c.in;
}

TEST(ShiftJisUpper, LeavesFullWidthLettersAlone) {
  const std::string fullWidth = "\x82\x81\x82\x82\x82\x83\x83\x8D\x83\x4F";  // ａｂｃログ
  EXPECT_EQ(ShiftJisUpper(fullWidth), fullWidth);
}

struct FindCase {
  std::string needle, text;
  std::size_t pos;
};

TEST(FindAtCharStart, SkipsMatchesThatBeginOnASecondByte) {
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
  for (const auto& c : cases) EXPECT_EQ(FindAtCharStart(c.needle, c.text), c.pos) << c.needle << " in " << c.text;
}

TEST(FindAtCharStart, CharacterStartsAreReadFromTheFirstByte) {
  // characters: "a", 0x95 0x5C, 0x81 0x81, "b"
  const std::string text =
      "a\x95\x5C\x81\x81"
      "b";
  EXPECT_EQ(FindAtCharStart("\x95", text), 2u);
  EXPECT_EQ(FindAtCharStart("\x5C", text), 0u);
  EXPECT_EQ(FindAtCharStart("\x81", text), 4u);
  EXPECT_EQ(FindAtCharStart("\x81"
                            "b",
                            text),
            0u);
  EXPECT_EQ(FindAtCharStart("b", text), 6u);
}

// Every byte's standing, read forwards from the first byte: the rule every reader starts from.
std::vector<bool> StartsReadForwards(const std::string& text) {
  std::vector<bool> starts(text.size() + 1, false);
  for (std::size_t i = 0; i < text.size(); i += CharLength(text[i])) starts[i] = true;
  starts[text.size()] = text.empty() || starts[text.size() - 1] || !IsLeadByte(static_cast<unsigned char>(text.back()));
  return starts;
}

TEST(IsCharStart, ReadBackwardsAgreesWithReadingFromTheFirstByte) {
  const struct {
    std::string text;
    std::size_t p;
    bool start;
  } cases[] = {
      {"\x95\x5C", 1, false},          // the 0x5C of 表
      {"\x95\x5C\x5C", 2, true},       // the backslash after it
      {"\x88\x9F\x88\x9F", 2, true},   // 亜亜: both bytes of each in the lead range
      {"\x88\x9F\x88\x9F", 3, false},  // the second byte of the second
      {"a\x81\x81\x81", 2, false},     // an odd run counted back to "a"
      {"a\x81\x81\x81", 3, true},      // a lead byte at the end still begins a character
      {"\xFD\x81\x40", 1, true},       // 0xFD is no lead byte
      {"\xFC\x40", 1, false},          // 0xFC is one
  };
  for (const auto& c : cases) EXPECT_EQ(IsCharStart(c.text.data(), c.text.data() + c.p), c.start) << c.p;

  // Random texts dense in lead-range bytes: every position, against the forward reading.
  std::mt19937 random(7);
  const unsigned char alphabet[] = {'a', '\\', 0x40, 0x5C, 0x7F, 0x81, 0x95, 0x9F, 0xA0, 0xE0, 0xFC, 0xFD};
  for (int round = 0; round < 200; ++round) {
    std::string text(random() % 24, '\0');
    for (char& b : text) b = static_cast<char>(alphabet[random() % sizeof alphabet]);
    const std::vector<bool> starts = StartsReadForwards(text);
    for (std::size_t p = 0; p < text.size(); ++p)
      ASSERT_EQ(IsCharStart(text.data(), text.data() + p), starts[p]) << round << " at " << p;
  }
}

TEST(IsTrailByte, TheSecondBytesOfTheCodePage) {
  EXPECT_FALSE(IsTrailByte(0x3F));
  EXPECT_TRUE(IsTrailByte(0x40));
  EXPECT_TRUE(IsTrailByte(0x5C));  // 表's
  EXPECT_FALSE(IsTrailByte(0x7F));
  EXPECT_TRUE(IsTrailByte(0x80));
  EXPECT_TRUE(IsTrailByte(0xFC));
  EXPECT_FALSE(IsTrailByte(0xFD));
}

}  // namespace
}  // namespace logven::text
