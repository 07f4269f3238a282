#include <gtest/gtest.h>

#include "ShiftJisCases.h"
#include "shiftjis/ShiftJisQString.h"

namespace logven::shiftjis {
namespace {

// QString in and out follows the same table as UTF-8 does.
TEST(ShiftJisQString, WritesAndReadsEachForm) {
  for (const auto& c : cases::kForms) {
    const QEncoded e = EncodeShiftJis(QString::fromUtf8(c.utf8));
    EXPECT_TRUE(e.ok) << c.utf8;
    EXPECT_EQ(e.bytes, c.sjis) << c.utf8;
    bool whole = false;
    EXPECT_EQ(DecodeShiftJis(c.sjis, &whole), QString::fromUtf8(c.utf8)) << c.utf8;
    EXPECT_TRUE(whole) << c.utf8;
  }
}

TEST(ShiftJisQString, RefusesCharactersWithoutAForm) {
  for (const auto& c : cases::kRefusals) {
    const QString text = QString::fromUtf8(c.utf8);
    if (text.toStdString() != c.utf8) continue;  // not UTF-8: no QString holds it
    const QEncoded e = EncodeShiftJis(text);
    EXPECT_FALSE(e.ok) << c.utf8;
    EXPECT_EQ(e.bytes, "") << c.utf8;
    EXPECT_EQ(e.unconvertible, QString::fromUtf8(c.unconvertible)) << c.utf8;
    EXPECT_EQ(e.position, QString::fromUtf8(c.utf8.substr(0, c.position)).size()) << c.utf8;
  }
  const QChar lone[] = {u'a', QChar(0xD800), u'b'};
  const QEncoded e = EncodeShiftJis(QStringView(lone, 3));
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.position, 1);
}

TEST(ShiftJisQString, ReadsBytesThatStartNoCharacterAsReplacementCharacters) {
  for (const auto& c : cases::kReadings) {
    bool whole = true;
    EXPECT_EQ(DecodeShiftJis(c.sjis, &whole), QString::fromUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ(whole, std::string(c.utf8).find("\xEF\xBF\xBD") == std::string::npos) << c.utf8;
  }
}

}  // namespace
}  // namespace logven::shiftjis
