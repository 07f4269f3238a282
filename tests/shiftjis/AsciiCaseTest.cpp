#include <gtest/gtest.h>

#include "shiftjis/AsciiCase.h"

namespace logven::text {
namespace {

TEST(AsciiCase, OnlyAsciiLettersFold) {
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {"Software\\VELKO RODA32", "SOFTWARE\\velko roda32", true},
      {"ProgMan", "PROGMAN", true},
      {"", "", true},
      {"PROGMAN", "PROGMA", false},
      {"@[\\]^_", "`{|}~\x7F", false},                  // the bytes 0x20 apart from the letters' neighbours
      {"\xC4", "\xE4", false},                          // Latin-1 capital and small A with diaeresis
      {"\xC3\x84", "\xC3\xA4", false},                  // the same in UTF-8
      {"\x82\x60\x82\x61", "\x82\x81\x82\x82", false},  // full-width letters ＡＢ and ａｂ
  };
  for (const auto& c : cases) EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " / " << c.b;
  EXPECT_EQ(AsciiLower("Unin_VELKO000 \xC4\xC3\x84"), "unin_velko000 \xC4\xC3\x84");
  EXPECT_EQ(AsciiUpper("help.hlp \xE3\x81\x82"), "HELP.HLP \xE3\x81\x82");
  // The same rule on the code units of QString: full-width and Latin letters stay.
  EXPECT_EQ(AsciiLowerChar(u'Q'), u'q');
  EXPECT_EQ(AsciiLowerChar(u'\uFF21'), u'\uFF21');  // Ａ
  EXPECT_EQ(AsciiLowerChar(u'\u0141'), u'\u0141');  // Ł: its low byte is that of A
  EXPECT_EQ(AsciiUpperChar(u'\u0161'), u'\u0161');  // š: its low byte is that of a
}

}  // namespace
}  // namespace logven::text
