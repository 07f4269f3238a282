/*
 * Checks the box text helpers: line ends in MemoText, message size in MeasureMessage, Shift-JIS
 * byte counts, and the about box lines built from product name, version, caption and a release
 * template with its date.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "kit/BoxText.h"
#include "kit/KitLook.h"

namespace logven::kit {
namespace {

// Every LF gets a CR before it, even one that already follows a CR; a lone CR is left as it is.
TEST(BoxText, MemoTextPutsCarriageReturnBeforeEveryLineFeed) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\nb", "a\r\nb"},
      {"a\r\nb", "a\r\r\nb"},  // a carriage return already there stays
      {"\n\n", "\r\n\r\n"},
      {"x\r", "x\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(MemoText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Height is the line count times the 18 given. A trailing LF still counts a second line, and empty
// text measures as one space on one line.
TEST(BoxText, MeasureTakesWidestLineAndCountsLines) {
  const QFontMetrics fm(KitFont(13));
  const QSize two = MeasureMessage(QStringLiteral("a\nワイドな行"), fm, 18);
  EXPECT_EQ(two.height(), 36);
  EXPECT_EQ(two.width(), fm.horizontalAdvance(QStringLiteral("ワイドな行")));
  const QSize empty = MeasureMessage(QString(), fm, 18);
  EXPECT_EQ(empty, QSize(fm.horizontalAdvance(QStringLiteral(" ")), 18));
  EXPECT_EQ(MeasureMessage(QStringLiteral("a\n"), fm, 18).height(), 36);
}

// Full-width letters and symbols count two bytes each, and half-width katakana one.
TEST(BoxText, ShiftJisLengthCountsDoubleByteCharactersTwice) {
  EXPECT_EQ(ShiftJisLength(QStringLiteral("abc")), 3);
  EXPECT_EQ(ShiftJisLength(QStringLiteral("ﾛｸﾞﾍﾞﾝ")), 6);  // half-width katakana: one byte each
  EXPECT_EQ(ShiftJisLength(QStringLiteral("ログベン")), 8);
  EXPECT_EQ(ShiftJisLength(QStringLiteral("ＡＢ☆")), 6);
}

// The "ProductName " prefix is added while the name is at most 20 Shift-JIS bytes. Ten kanji make
// exactly 20 and keep it; one more byte drops it. An empty name still gets the prefix.
TEST(BoxText, ProductLineGetsPrefixUpToTwentyBytes) {
  struct Case {
    QString name;
    QString line;
  };
  const QString twenty = QStringLiteral("ABCDEFGHIJ一二三四五");  // 10 + 5 x 2 = 20 bytes
  const QString twentyOne = twenty + QStringLiteral("x");
  const QString tenKanji = QStringLiteral("一二三四五六七八九十");
  const Case cases[] = {
      {twenty, QStringLiteral("ProductName ") + twenty},
      {twentyOne, twentyOne},
      {tenKanji, QStringLiteral("ProductName ") + tenKanji},
      {tenKanji + QStringLiteral("a"), tenKanji + QStringLiteral("a")},
      {QString(), QStringLiteral("ProductName ")},
  };
  for (const Case& c : cases) EXPECT_EQ(AboutProductLine(c.name), c.line) << c.name.toStdString();
}

// An empty caption name falls back to the second argument. In the release template %1 takes the
// date; an empty date removes the blanks after it too, or the blank before it when it ends the
// line.
TEST(BoxText, VersionCaptionAndReleaseLines) {
  EXPECT_EQ(AboutVersionLine(QString()), QStringLiteral("Version "));
  EXPECT_EQ(AboutVersionLine(QStringLiteral("1.1")), QStringLiteral("Version 1.1"));
  EXPECT_EQ(AboutCaption(QString(), QStringLiteral("ログベン")), QStringLiteral("ログベン バージョン情報"));
  EXPECT_EQ(AboutCaption(QStringLiteral("X"), QStringLiteral("ログベン")), QStringLiteral("X バージョン情報"));
  EXPECT_EQ(AboutReleaseLine(QStringLiteral("Release %1 by V"), QStringLiteral("1997/5")),
            QStringLiteral("Release 1997/5 by V"));
  // Without a date its place goes with the blanks after it.
  EXPECT_EQ(AboutReleaseLine(QStringLiteral("Release %1  (C) VELKO RODA32"), QString()),
            QStringLiteral("Release (C) VELKO RODA32"));
  EXPECT_EQ(AboutReleaseLine(QStringLiteral("(C) V %1"), QString()), QStringLiteral("(C) V"));
}

}  // namespace
}  // namespace logven::kit
