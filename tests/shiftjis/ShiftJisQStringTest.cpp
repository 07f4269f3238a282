/*
 * Runs the shared table of ShiftJisCases.h through the QString functions EncodeShiftJis and
 * DecodeShiftJis, so the QString path is held to the same forms, typed forms, refusals and
 * readings as the UTF-8 path. Encoding reports ok, the bytes, the first character without a form
 * and its position in QString units. Decoding can report, through a bool pointer, whether every
 * byte read as a character. A last random test compares DecodeShiftJis with ShiftJisToUtf8 on
 * arbitrary bytes.
 */
#include <gtest/gtest.h>

#include <random>

#include "ShiftJisCases.h"
#include "shiftjis/ShiftJisQString.h"
#include "shiftjis/ShiftJisText.h"

namespace logven::shiftjis {
namespace {

// QString in and out follows the same table as UTF-8 does.
TEST(ShiftJisQString, WritesAndReadsEachForm) {
  for (const auto& c : cases::kForms) {
    const QEncoded e = EncodeShiftJis(QString::fromUtf8(c.utf8));
    EXPECT_TRUE(e.ok) << c.utf8;
    EXPECT_EQ(e.bytes, c.sjis) << c.utf8;
    // whole starts false, so the check fails unless the decoder writes true.
    bool whole = false;
    EXPECT_EQ(DecodeShiftJis(c.sjis, &whole), QString::fromUtf8(c.utf8)) << c.utf8;
    EXPECT_TRUE(whole) << c.utf8;
  }
}

TEST(ShiftJisQString, WritesTypedCharactersAsTheCodePagesOwnAndReadsThemAsSuch) {
  for (const auto& c : cases::kTypedForms) {
    const QEncoded e = EncodeShiftJis(QString::fromUtf8(c.typed));
    EXPECT_TRUE(e.ok) << c.typed;
    EXPECT_EQ(e.bytes, c.sjis) << c.typed;
    EXPECT_EQ(EncodeShiftJis(QString::fromUtf8(c.read)).bytes, c.sjis) << c.read;
    EXPECT_EQ(DecodeShiftJis(c.sjis), QString::fromUtf8(c.read)) << c.typed;
  }
}

TEST(ShiftJisQString, RefusesCharactersWithoutAForm) {
  for (const auto& c : cases::kRefusals) {
    const QString text = QString::fromUtf8(c.utf8);
    // The one table entry that is not UTF-8 does not survive fromUtf8 and back unchanged, so it is
    // skipped here.
    if (text.toStdString() != c.utf8) continue;  // not UTF-8: no QString holds it
    const QEncoded e = EncodeShiftJis(text);
    EXPECT_FALSE(e.ok) << c.utf8;
    EXPECT_EQ(e.bytes, "") << c.utf8;
    EXPECT_EQ(e.unconvertible, QString::fromUtf8(c.unconvertible)) << c.utf8;
    // The table counts bytes of UTF-8, and decoding the prefix turns that into UTF-16 units: for
    // "ログ😀", byte 6 becomes 2.
    EXPECT_EQ(e.position, QString::fromUtf8(c.utf8.substr(0, c.position)).size()) << c.utf8;
  }
  // A lone high surrogate, which no UTF-8 case can express, is refused at index 1.
  const QChar lone[] = {u'a', QChar(0xD800), u'b'};
  const QEncoded e = EncodeShiftJis(QStringView(lone, 3));
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.position, 1);
}

TEST(ShiftJisQString, ReadsBytesThatStartNoCharacterAsReplacementCharacters) {
  for (const auto& c : cases::kReadings) {
    // whole starts true here, so a false must come from the decoder; it is expected exactly when
    // the reading holds U+FFFD.
    bool whole = true;
    EXPECT_EQ(DecodeShiftJis(c.sjis, &whole), QString::fromUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ(whole, std::string(c.utf8).find("\xEF\xBF\xBD") == std::string::npos) << c.utf8;
  }
}

// The UTF-8 reading (ASCII runs copied whole) and the QString reading (one character at a time)
// agree on any bytes, broken characters included.
TEST(ShiftJisQString, ReadsAnyBytesAsTheUtf8ReadingDoes) {
  std::mt19937 random(11);
  // The alphabet mixes ASCII, single-byte katakana, bytes that start nothing, lead bytes and
  // likely second bytes, so random runs form whole pairs, unassigned pairs and broken characters.
  const std::string alphabet = std::string("aZ09 /\n\r\t\x1A\x7F\xA0\xB1\xDF\xFD\xFE\xFF") +
                               "\x81\x82\x83\x85\x87\x88\x95\x9F\xE0\xED\xEE\xFA\xFC\x40\x5C\x7E\x80\x9E";
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
    ASSERT_EQ(ShiftJisToUtf8(bytes), DecodeShiftJis(bytes).toStdString()) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace logven::shiftjis
