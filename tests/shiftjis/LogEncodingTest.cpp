// Which encoding a log's first bytes are in: the converter writes the same Japanese text in each,
// and the guess names it; bytes that could be Shift-JIS are Shift-JIS unless the other reading is
// plainly Japanese text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "IconvText.h"
#include "shiftjis/LogEncoding.h"

namespace logven::text {
namespace {

std::string To(const char* encoding, const std::string& utf8) {
  return *testing::Iconv(encoding, "UTF-8", utf8);
}

const std::string kProse =
    "00001/01240 VEL00001  ひろし     ログの保存方法\r\n"
    "(  12)  98/01/23 12:34\r\n"
    "ログはどこに保存するのがいいでしょうか。パソコン通信の記録です。\r\n";

TEST(LogEncoding, TheSameTextInEachEncoding) {
  EXPECT_EQ(GuessLogEncoding(To("CP932", kProse)), LogEncoding::ShiftJis);
  EXPECT_EQ(GuessLogEncoding(kProse), LogEncoding::Utf8);
  EXPECT_EQ(GuessLogEncoding("\xEF\xBB\xBF" + kProse), LogEncoding::Utf8);
  EXPECT_EQ(GuessLogEncoding(To("EUC-JP", kProse)), LogEncoding::EucJp);
  EXPECT_EQ(GuessLogEncoding(To("ISO-2022-JP", kProse)), LogEncoding::Iso2022Jp);
}

TEST(LogEncoding, AmbiguousBytesAndPlainText) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<LogEncoding> want;
  };
  const Case cases[] = {
      {"ASCII", "00001/01240 plain text\r\n", LogEncoding::ShiftJis},
      {"empty", "", LogEncoding::ShiftJis},
      // Half-width katakana only: also well-formed EUC-JP, but no hiragana there.
      {"half-width katakana", To("CP932", "ｶﾅﾀﾞｹﾉﾛｸﾞﾃﾞｽ ﾊﾟｿｺﾝﾂｳｼﾝ\r\n"), LogEncoding::ShiftJis},
      // Three kanji in UTF-8 are also well-formed Shift-JIS: too little to give way.
      {"short UTF-8", "\xE6\xBC\xA2\xE5\xAD\x97", LogEncoding::ShiftJis},
      // EUC-JP whose every byte is a half-width katakana of Shift-JIS, with one hiragana.
      {"EUC-JP with few hiragana", To("EUC-JP", "亜唖阿と亜唖阿\r\n"), LogEncoding::ShiftJis},
      {"EUC-JP not Shift-JIS", To("EUC-JP", "漢字漢字漢字と漢字\r\n"), LogEncoding::EucJp},
      {"EUC-JP prose", To("EUC-JP", "これはひらがなの多い文です\r\n"), LogEncoding::EucJp},
      {"mostly faults", "abc\x80\x80\xFF\xFE\r\n", std::nullopt},
      {"UTF-16",
       "\xFF\xFE"
       "a" +
           std::string(1, '\0') + "b",
       std::nullopt},
      {"a program",
       "\x7F"
       "ELF\x02\x01\x01\x03\x04\x05\x06\x07",
       std::nullopt},
      {"Shift-JIS with line noise", To("CP932", kProse) + "\xFF\x80" + To("CP932", kProse), LogEncoding::ShiftJis},
      {"a NUL ends the text", "abc\r\n\0\x80\x80\xFF" + std::string(1, '\0'), LogEncoding::ShiftJis},
      {"cut in a character", To("CP932", "ログ").substr(0, 3), LogEncoding::ShiftJis},
      {"escape of a terminal", "\x1B[1mbold\x1B[0m\r\n", LogEncoding::ShiftJis},
      {"mark with no UTF-8 after it", "\xEF\xBB\xBF\x80\xFF", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(GuessLogEncoding(c.bytes), c.want) << c.what;
}

}  // namespace
}  // namespace logven::text
