// The display's rows on the column grid: where characters stand, where a long row folds, which
// character a click lands on, and that the picture drawn from the cached cells puts every glyph,
// highlight and selection on the columns the cursor and the hit tests use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "CellGrid.h"
#include "LargeTextView.h"
#include "RowGrid.h"
#include "shiftjis/ShiftJisQString.h"

using namespace logven::notepad;

namespace {

// Columns of the characters of a test row: '#' and kanji take two, everything else one.
int testColumns(QStringView text, qsizetype i) {
  return text[i] == u'#' || text[i].isHighSurrogate() || text[i].unicode() >= 0x3000 ? 2 : 1;
}

struct GridCase {
  const char* name;
  QString text;
  int wrap;
  std::vector<int> column;     // empty: not checked
  std::vector<int> lineStart;  // empty: not checked
};

class RowGridTable : public ::testing::TestWithParam<GridCase> {};

TEST_P(RowGridTable, PutsEveryCharacterOnItsColumnsAndFoldsWhereALineMayBreak) {
  const GridCase& c = GetParam();
  const RowGrid grid = layOutRow(
      c.text, [&c](qsizetype i) { return testColumns(c.text, i); }, c.wrap);
  if (!c.column.empty()) {
    EXPECT_EQ(grid.column, c.column);
  }
  if (!c.lineStart.empty()) {
    EXPECT_EQ(grid.lineStart, c.lineStart);
  }
  // Whatever the fold, every line but the last holds at least one character, and none begins inside
  // a surrogate pair.
  for (int l = 0; l < grid.lines() && !c.text.isEmpty(); ++l) {
    EXPECT_LT(grid.lineStart[static_cast<std::size_t>(l)], grid.lineEnd(l));
    EXPECT_FALSE(c.text[grid.lineStart[static_cast<std::size_t>(l)]].isLowSurrogate());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowGridTable,
    ::testing::Values(GridCase{"TabsGoOnToTheNextMultipleOfEight",
                               QStringLiteral("a\tb1234567\tc"),
                               0,
                               {0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 24, 25},
                               {0}},
                      GridCase{"DoubleColumnsAndASurrogatePair",
                               QStringLiteral("#a") + QString::fromUcs4(U"\U00020B9F") + "x",
                               0,
                               {0, 2, 3, 3, 5, 6},
                               {0}},
                      GridCase{"FoldsAfterTheLastSpaceThatFits", QStringLiteral("aaaa bbbb cc"), 6, {}, {0, 5, 10}},
                      GridCase{"FoldsAtTheEdgeWhenNoPlaceToBreakFits", QStringLiteral("abcdefghij"), 4, {}, {0, 4, 8}},
                      GridCase{"SpacesAtTheEdgeHangPastIt", QStringLiteral("abcd    efgh"), 4, {}, {0, 8}},
                      GridCase{
                          "KanjiFoldBetweenAnyTwo", QStringLiteral("漢字漢字漢"), 5, {0, 2, 4, 6, 8, 10}, {0, 2, 4}},
                      GridCase{"ACharacterWiderThanTheLineStillTakesOne", QStringLiteral("##"), 1, {}, {0, 1}},
                      GridCase{"AnEmptyRowIsOneLine", QString(), 8, {0}, {0}}),
    [](const ::testing::TestParamInfo<GridCase>& param) { return std::string(param.param.name); });

TEST(RowGrid, AClickGoesToTheNearerEndOfTheCharacterUnderIt) {
  const QString text = QStringLiteral("#ab");  // columns 0-2, 2-3, 3-4
  const RowGrid grid = layOutRow(text, [&text](qsizetype i) { return testColumns(text, i); });
  const std::vector<std::pair<double, int>> clicks{{-3, 0}, {0.9, 0}, {1.1, 1}, {2.4, 1}, {2.6, 2}, {3.9, 3}, {50, 3}};
  for (const auto& [x, place] : clicks) EXPECT_EQ(grid.cursorAt(0, x), place) << "x " << x;

  // A folded line keeps a click past its end on itself: before its last character, not on the next line.
  const QString folded = QStringLiteral("aaaa bbbb cc");
  const RowGrid lines = layOutRow(
      folded, [&folded](qsizetype i) { return testColumns(folded, i); }, 6);
  ASSERT_EQ(lines.lines(), 3);
  EXPECT_EQ(lines.cursorAt(0, 40), 4);
  EXPECT_EQ(lines.cursorAt(1, 0.2), 5);
  EXPECT_EQ(lines.cursorAt(2, 40), 12);
  EXPECT_EQ(lines.lineOf(5), 1);
  EXPECT_EQ(lines.columnsBefore(7), 2);
}

// A display of one row, and the picture of its viewport.
class DrawnRow : public ::testing::Test {
 protected:
  void show(const std::string& bytes, CharSet chars) {
    view.setFont(textFont());
    view.resize(900, 200);
    view.show();
    view.setText(std::make_shared<MemorySource>(bytes), chars);
    QApplication::processEvents();
  }
  QImage grab() {
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    scale = image.height() / static_cast<double>(view.viewport()->height());
    return image;
  }
  // The leftmost and rightmost column of pixels of colour in the band of the first row, or (-1, -1).
  std::pair<int, int> spanOf(const QImage& image, const QColor& colour) const {
    int left = -1, right = -1;
    const int h = static_cast<int>(view.lineHeight() * scale);
    for (int x = 0; x < image.width(); ++x)
      for (int y = 1; y < h - 1; ++y)
        if (image.pixelColor(x, y) == colour) {
          if (left < 0) left = x;
          right = x;
          break;
        }
    return {left, right};
  }
  // Whether any pixel in the columns [x0, x1) of the first row is darker than the background.
  bool inkIn(const QImage& image, double x0, double x1) const {
    const int h = static_cast<int>(view.lineHeight() * scale);
    for (int x = static_cast<int>(std::ceil(x0 * scale)); x < static_cast<int>(x1 * scale); ++x)
      for (int y = 0; y < h; ++y)
        if (qGray(image.pixel(x, y)) < 160) return true;
    return false;
  }
  // The x of the text's left end: where a selection of the row begins.
  double textOrigin() {
    view.selectRange(0, view.text()->size());
    return spanOf(grab(), view.palette().color(QPalette::Highlight)).first / scale;
  }

  LargeTextView view;
  double scale = 1;
};

TEST_F(DrawnRow, GlyphsAndTheSelectionStandOnTheColumnsTheCursorUses) {
  const QString line = QStringLiteral("漢Дa“Ａ①髙ｱ\tx―end");
  const std::string bytes = logven::shiftjis::EncodeShiftJis(line).bytes;
  show(bytes, CharSet::ShiftJis);
  const double origin = textOrigin();
  ASSERT_GT(origin, 0);
  // Each character's offset in the row, and the x the cursor would stand at.
  std::vector<std::int64_t> offsets;
  for (std::int64_t at = 0; offsets.size() <= static_cast<std::size_t>(line.size());) {
    offsets.push_back(at);
    if (offsets.size() <= static_cast<std::size_t>(line.size()))
      at += static_cast<std::int64_t>(
          logven::shiftjis::EncodeShiftJis(line.mid(static_cast<qsizetype>(offsets.size()) - 1, 1)).bytes.size());
  }
  // The selection of characters 2 to 9 covers exactly their columns.
  view.selectRange(offsets[2], offsets[9]);
  const QImage selected = grab();
  const auto [left, right] = spanOf(selected, view.palette().color(QPalette::Highlight));
  EXPECT_NEAR(left / scale, origin + view.xAt(offsets[2]), 1.0);
  EXPECT_NEAR((right + 1) / scale, origin + view.xAt(offsets[9]), 1.0);

  // Unselected, every character but the tab has ink within its own columns, and nothing is drawn
  // past the end of the row.
  view.selectRange(0, 0);
  const QImage plain = grab();
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == u'\t') continue;
    EXPECT_TRUE(inkIn(plain, origin + view.xAt(offsets[static_cast<std::size_t>(i)]),
                      origin + view.xAt(offsets[static_cast<std::size_t>(i) + 1])))
        << "no ink for " << line.mid(i, 1).toStdString();
  }
  EXPECT_FALSE(inkIn(plain, origin + view.xAt(offsets.back()) + 1, view.viewport()->width() - 2));

  // A click on the right half of a double-byte character puts the cursor after it.
  const QPointF at(origin + view.xAt(offsets[4]) + view.cellWidth() * 1.6, view.lineHeight() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &press);
  EXPECT_EQ(view.cursorOffset(), offsets[5]);
}

TEST_F(DrawnRow, ACharacterTheFontLacksIsDrawnByAnotherFontOrAsABox) {
  // Armenian comes from another installed font, Thai from none: both leave ink in their column.
  show(
      "a\xD4\xB1"
      "b\xE0\xB8\x81"
      "c\n",
      CharSet::Utf8);
  const double origin = textOrigin();
  view.selectRange(0, 0);
  const QImage image = grab();
  for (const auto& [from, to] : std::vector<std::pair<int, int>>{{1, 3}, {4, 7}})
    EXPECT_TRUE(inkIn(image, origin + view.xAt(from), origin + view.xAt(to))) << "bytes " << from;
}

TEST_F(DrawnRow, BoxLinesJoinAcrossCellsThatMeetInsideAPixel) {
  // After one single-byte character the double-byte box lines begin half a column in, which with a
  // column of a fractional width puts their edges inside pixels.
  show(logven::shiftjis::EncodeShiftJis(QStringLiteral("a━━━━━━b")).bytes, CharSet::ShiftJis);
  const double origin = textOrigin();
  view.selectRange(0, 0);
  const QImage image = grab();
  const int x0 = static_cast<int>(std::ceil((origin + view.xAt(1)) * scale)) + 2;
  const int x1 = static_cast<int>((origin + view.xAt(13)) * scale) - 2;
  // The row of pixels the line is drawn on: the darkest in the middle of the run.
  int lineY = 0;
  for (int y = 0; y < static_cast<int>(view.lineHeight() * scale); ++y)
    if (qGray(image.pixel((x0 + x1) / 2, y)) < qGray(image.pixel((x0 + x1) / 2, lineY))) lineY = y;
  const int darkest = qGray(image.pixel((x0 + x1) / 2, lineY));
  ASSERT_LT(darkest, 100);
  for (int x = x0; x < x1; ++x) EXPECT_LT(qGray(image.pixel(x, lineY)), 128) << "a seam at pixel " << x;
}

}  // namespace
