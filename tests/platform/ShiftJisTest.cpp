#include <gtest/gtest.h>

#include "platform/ShiftJis.h"

namespace logven::platform {
namespace {

TEST(ShiftJis, EncodesAndDecodes) {
  const struct {
    const char* utf8;
    std::string sjis;
  } cases[] = {
      {"ログベン", "\x83\x8D\x83\x4F\x83\x78\x83\x93"},
      {"表", "\x95\x5C"},
      {"ﾌｧｲﾙ", "\xCC\xA7\xB2\xD9"},
      {"①", "\x87\x40"},  // an NEC special character of code page 932
      {"AND検索", "AND\x8C\x9F\x8D\xF5"},
      {"", ""},
  };
  for (const auto& c : cases) {
    ShiftJisEncoding e = encodeShiftJis(QString::fromUtf8(c.utf8));
    EXPECT_TRUE(e.ok) << c.utf8;
    EXPECT_EQ(e.bytes, c.sjis) << c.utf8;
    EXPECT_EQ(shiftJisToUtf8(c.sjis), c.utf8);
  }
}

// A character without a Shift-JIS form is reported, never replaced by "?" or a look-alike.
TEST(ShiftJis, ReportsCharactersWithoutAForm) {
  const struct {
    const char* utf8;
    const char* bad;
    qsizetype position;
  } cases[] = {
      {"ログ😀", "😀", 2},
      {"한국", "한", 0},
      {"abc€", "€", 3},
      {"x¥y", "¥", 1},  // would become "\" with a best fit
      {"é", "é", 0},
  };
  for (const auto& c : cases) {
    ShiftJisEncoding e = encodeShiftJis(QString::fromUtf8(c.utf8));
    EXPECT_FALSE(e.ok) << c.utf8;
    EXPECT_EQ(e.unconvertible, QString::fromUtf8(c.bad)) << c.utf8;
    EXPECT_EQ(e.position, c.position) << c.utf8;
    std::string out = "untouched";
    EXPECT_FALSE(utf8ToShiftJis(c.utf8, out));
    EXPECT_EQ(out, "untouched");
  }
}

TEST(ShiftJis, DecodingShowsBrokenBytesWithoutLosingTheRest) {
  QString text = decodeShiftJis(std::string("A\x83") + "");  // a lead byte at the end
  EXPECT_TRUE(text.startsWith("A"));
  EXPECT_EQ(decodeShiftJis("\x95\x5C\\"), QString::fromUtf8("表\\"));
}

}  // namespace
}  // namespace logven::platform
