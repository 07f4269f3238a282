/*
 * Runs the shared table through the UTF-8 functions. Utf8ToShiftJis reports ok, the bytes, and the
 * first character without a form with its byte position; Utf8ToShiftJisLenient always returns
 * bytes; ShiftJisToUtf8 reads them back.
 */
#include <gtest/gtest.h>

#include "ShiftJisCases.h"
#include "shiftjis/ShiftJisText.h"

namespace logven::shiftjis {
namespace {

TEST(ShiftJisText, WritesEachForm) {
  for (const auto& c : cases::kForms) {
    const Encoded e = Utf8ToShiftJis(c.utf8);
    EXPECT_TRUE(e.ok) << c.utf8;
    EXPECT_EQ(e.bytes, c.sjis) << c.utf8;
    // Where every character has a form, the lenient writer gives exactly what the strict one does.
    EXPECT_EQ(Utf8ToShiftJisLenient(c.utf8), c.sjis) << c.utf8;
  }
}

TEST(ShiftJisText, ReadsEachFormBack) {
  for (const auto& c : cases::kForms) EXPECT_EQ(ShiftJisToUtf8(c.sjis), c.utf8) << c.utf8;
}

TEST(ShiftJisText, WritesTypedCharactersAsTheCodePagesOwnAndReadsThemAsSuch) {
  for (const auto& c : cases::kTypedForms) {
    const Encoded e = Utf8ToShiftJis(c.typed);
    EXPECT_TRUE(e.ok) << c.typed;
    EXPECT_EQ(e.bytes, c.sjis) << c.typed;
    EXPECT_EQ(Utf8ToShiftJisLenient(c.typed), c.sjis) << c.typed;
    // The code page's own character writes the same bytes as the typed one, and those bytes read
    // back only as the code page's own.
    EXPECT_EQ(Utf8ToShiftJis(c.read).bytes, c.sjis) << c.read;
    EXPECT_EQ(ShiftJisToUtf8(c.sjis), c.read) << c.typed;
  }
}

// The whole text is refused and the first character without a form named; nothing is replaced.
TEST(ShiftJisText, RefusesCharactersWithoutAForm) {
  for (const auto& c : cases::kRefusals) {
    const Encoded e = Utf8ToShiftJis(c.utf8);
    EXPECT_FALSE(e.ok) << c.utf8;
    EXPECT_EQ(e.bytes, "") << c.utf8;
    EXPECT_EQ(e.unconvertible, c.unconvertible) << c.utf8;
    EXPECT_EQ(e.position, c.position) << c.utf8;
  }
}

TEST(ShiftJisText, LenientWritingPutsAQuestionMarkForEachCharacterWithoutAForm) {
  // Traced: 〜 gives 0x81 0x60 and a stays a. ¥ has only a one-way form, so it gives ?. 表 gives
  // 0x95 0x5C. 😀 and the stray 0xFF each give one ?.
  EXPECT_EQ(Utf8ToShiftJisLenient("〜a¥表😀\xFF"),
            "\x81\x60"
            "a?\x95\x5C??");
}

TEST(ShiftJisText, ReadsBytesThatStartNoCharacterAsReplacementCharacters) {
  for (const auto& c : cases::kReadings) EXPECT_EQ(ShiftJisToUtf8(c.sjis), c.utf8) << c.utf8;
}

}  // namespace
}  // namespace logven::shiftjis
