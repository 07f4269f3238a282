#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shiftjis/Utf8Char.h"

namespace logven::text {
namespace {

TEST(Utf8CharAt, TakesOnlyTheShortestFormOfACharacter) {
  const struct {
    std::string bytes;
    std::size_t length;
    char32_t cp;
  } cases[] = {
      {"A", 1, U'A'},
      {"\xC2\x80", 2, 0x80},
      {"\xE3\x81\x82", 3, U'あ'},
      {"\xEF\xBF\xBD", 3, 0xFFFD},
      {"\xED\x9F\xBF", 3, 0xD7FF},  // just below the surrogates
      {"\xEE\x80\x80", 3, 0xE000},  // just above them
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      // none starts here:
      {"\x80", 0, 0},              // a stray continuation byte
      {"\xC0\x80", 0, 0},          // NUL, overlong
      {"\xC1\xBF", 0, 0},          // overlong
      {"\xE0\x80\x80", 0, 0},      // overlong three bytes
      {"\xE0\x9F\xBF", 0, 0},      // overlong U+07FF
      {"\xF0\x8F\xBF\xBF", 0, 0},  // overlong U+FFFF
      {"\xED\xA0\x80", 0, 0},      // the surrogate U+D800 (CESU-8)
      {"\xED\xBF\xBF", 0, 0},      // U+DFFF
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},
      {"\xFF", 0, 0},
      {"\xE3\x81", 0, 0},      // cut
      {"\xE3\x41\x82", 0, 0},  // a byte that cannot follow
      {"\x82\xA0", 0, 0},      // Shift-JIS あ
  };
  for (const auto& c : cases) {
    char32_t cp = 0;
    EXPECT_EQ(Utf8CharAt(c.bytes, 0, cp), c.length) << testing::PrintToString(c.bytes);
    if (c.length != 0) {
      EXPECT_EQ(static_cast<std::uint32_t>(cp), static_cast<std::uint32_t>(c.cp));
    }
  }
}

TEST(Utf8CharAt, ReadsBackEveryCodePointAsWritten) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    char bytes[4];
    const std::size_t n = static_cast<std::size_t>(PutUtf8(c, bytes) - bytes);
    char32_t back = 0;
    ASSERT_EQ(Utf8CharAt(std::string_view(bytes, n), 0, back), n) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(static_cast<std::uint32_t>(back), static_cast<std::uint32_t>(c));
  }
  std::string out = "x";
  AppendUtf8(U'表', out);
  EXPECT_EQ(out, "x\xE8\xA1\xA8");
}

TEST(IsUtf8BeyondAscii, WellFormedThroughoutWithACharacterBeyondAscii) {
  const struct {
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"\xE4\xBC\x9A\xE8\xAD\xB0.LOG", true},  // 会議.LOG
      {"\xE8\xA6\x8B\xE6\x9C\xAC", true},      // 見本: as Shift-JIS, 隕区倹 (the rare text both ways)
      {"F1.LOG", false},                       // ASCII alone: either
      {"\x83\x8D\x83O.LOG", false},            // ログ.LOG in Shift-JIS: 0x83 begins no UTF-8 character
      {"\xE4\xBC", false},                     // cut
      {"\xC0\xAF", false},                     // overlong
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8BeyondAscii(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
}

TEST(Utf8CutAt, OnlyAWellFormedStartThatRunsPastTheEnd) {
  const struct {
    std::string bytes;
    bool cut;
  } cases[] = {
      {"\xE3", true},      {"\xE3\x81", true},  {"\xF0\x9F\x98", true}, {"\xE3\x81\x82", false},  // whole
      {"A", false},        {"\xED\xA0", false},  // the start of a surrogate
      {"\xE0\x80", false},                       // of an overlong form
      {"\xF4\x90", false},                       // of a code point past U+10FFFF
      {"\xC0", false},     {"\x81", false},     {"\xE3\x41", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8CutAt(c.bytes, 0), c.cut) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace logven::text
