// EUC-JP and ISO-2022-JP against the C library's converter: every character of JIS X 0208 the
// converter knows reads as the Shift-JIS it gives, and Shift-JIS goes back to the same EUC-JP.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "IconvText.h"
#include "shiftjis/JisForms.h"

namespace logven::text {
namespace {

using testing::Iconv;

TEST(JisForms, EveryJisX0208CharacterReadsAsTheConvertersShiftJis) {
  int compared = 0;
  for (unsigned r = 1; r <= 94; ++r)
    for (unsigned c = 1; c <= 94; ++c) {
      const std::string euc{static_cast<char>(r + 0xA0), static_cast<char>(c + 0xA0)};
      const auto want = Iconv("SHIFT_JIS", "EUC-JP", euc);
      if (!want) continue;  // a cell the converter has no character for
      std::string got;
      ASSERT_EQ(EucToShiftJis(euc, got, true), 2u);
      ASSERT_EQ(got, *want) << "row " << r << " cell " << c;
      std::string back;
      ASSERT_TRUE(ShiftJisToEuc(got, back));
      ASSERT_EQ(back, euc);
      ++compared;
    }
  EXPECT_GT(compared, 6800);  // the whole of JIS X 0208
}

TEST(JisForms, EucTextReadsAsTheConvertersShiftJisAndACutCharacterWaits) {
  const std::string utf8 = "ログ abc ｶﾅ 漢字かな\r\n次の行";
  const std::string euc = *Iconv("EUC-JP", "UTF-8", utf8);
  const std::string want = *Iconv("SHIFT_JIS", "UTF-8", utf8);
  std::string got;
  EXPECT_EQ(EucToShiftJis(euc, got, true), euc.size());
  EXPECT_EQ(got, want);
  // A character cut at the end of a piece waits for the next one.
  got.clear();
  const std::size_t used = EucToShiftJis(euc.substr(0, 1 + euc.find("\xA5\xED")), got, false);  // "ロ" cut
  EXPECT_EQ(used, euc.find("\xA5\xED"));
  EXPECT_EQ(got, want.substr(0, want.find("\x83\x8D")));
}

TEST(JisForms, WithoutShiftJisFormIsTheGetaMark) {
  std::string got;
  EucToShiftJis(
      "a\x8F\xB0\xA1"
      "b\xFF"
      "c",
      got, true);  // JIS X 0212, then a byte that starts nothing
  EXPECT_EQ(got,
            "a\x81\xAC"
            "b\x81\xAC"
            "c");
  std::string euc;
  EXPECT_FALSE(ShiftJisToEuc("\xF0\x40", euc));  // user-defined: no EUC-JP form
}

TEST(JisForms, EucCharacterStarts) {
  const std::string euc =
      "\xA1\xA4\xA4\xA2"
      "a\x8E\xB1\x8F\xB0\xA1";  // ，あ a ｱ and a JIS X 0212 character
  const char* s = euc.data();
  const bool starts[] = {true, false, true, false, true, true, false, true, false, false};
  for (std::size_t i = 0; i < euc.size(); ++i) EXPECT_EQ(IsEucCharStart(s, s + i), starts[i]) << i;
  // Read backwards from each byte, the answer is the one of reading from the start, whatever the text.
  const std::string text = *Iconv("EUC-JP", "UTF-8", "ログ abc ｶﾅ 漢字かな　ﾃｽﾄ。x");
  for (std::size_t i = 0, next = 0; i <= text.size(); ++i) {
    EXPECT_EQ(IsEucCharStart(text.data(), text.data() + i), i == next) << i;
    if (i == next && i < text.size()) next += EucCharLength(static_cast<unsigned char>(text[i]));
  }
}

TEST(JisForms, Iso2022JpReadsAsTheConvertersShiftJis) {
  const std::string iso = *Iconv("ISO-2022-JP", "UTF-8", "ログ abc 漢字かな\r\nplain\n次の行 \n");
  const std::string want = *Iconv("SHIFT_JIS", "UTF-8", "ログ abc 漢字かな\r\nplain\n次の行 \n");
  // Piece by piece, cut anywhere, the text is the same.
  for (std::size_t cut = 0; cut <= iso.size(); ++cut) {
    Iso2022Reader reader;
    std::string got;
    const std::size_t used = reader.Read(iso.substr(0, cut), got, false);
    const std::string rest = iso.substr(used);
    EXPECT_EQ(reader.Read(rest, got, true), rest.size());
    ASSERT_EQ(got, want) << "cut at " << cut;
  }
  // Katakana after ESC ( I; a line end returns to ASCII.
  Iso2022Reader reader;
  std::string got;
  reader.Read("\x1B(I6E\n6\x1B$B%m\n%m", got, true);
  EXPECT_EQ(got, "\xB6\xC5\n6\x83\x8D\n%m");
}

}  // namespace
}  // namespace logven::text
