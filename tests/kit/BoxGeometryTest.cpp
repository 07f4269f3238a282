/*
 * Checks the message box and yes/no box geometry against worked pixel numbers. The memo is the
 * text plus 10 wide and plus 26 tall, and a box is 113 taller than its memo. Buttons are 89 by 33,
 * and their gaps come from the client width by integer division. BoxParts sets the frame, which is
 * what separates the outer size from the client size.
 */
#include <gtest/gtest.h>

#include "kit/BoxGeometry.h"

namespace logven::kit {
namespace {

TEST(BoxGeometry, OneLineMessageGivesMemoTenWiderTwentySixTallerAndBox113Taller) {
  // Text 100 by 18 gives a memo of 110 by 44 at (64, 16). The outer size is 96 plus the memo
  // width, and the memo height plus 113.
  const MessageBoxLayout l = LayoutMessageBox(100, 18, 0, false, QSize(30, 18));
  EXPECT_EQ(l.memo, QRect(64, 16, 110, 44));
  EXPECT_EQ(l.outer, QSize(96 + 110, 44 + 113));
}

TEST(BoxGeometry, TwoLinesGiveTwoLineHeightsPlus26) {
  // Two lines of 18 give 36, plus the fixed 26.
  const QRect memo = MemoBounds(40, 2 * 18);
  EXPECT_EQ(memo.height(), 36 + 26);
}

TEST(BoxGeometry, HeightAndIconTopRules) {
  struct Case {
    int textHeight;
    int boxHeight;
    int iconTop;
  };
  // Below a memo of 32 the height comes from icons and button. From 32 up it is memo plus 113. The
  // icon top is 16 plus half the memo's excess over 32, less 4; for memo 32 that gives 12, which
  // becomes 16.
  const Case cases[] = {
      {4, 3 * 32 + 33 + 16, 16},     // memo 30 < icon: three icons + button + half icon
      {6, 32 + 113, 16},             // memo 32 = icon: the memo rule; icon top 12 -> 16
      {18, 44 + 113, 16 + 6 - 4},    // memo 44: icon centred, 4 higher
      {90, 116 + 113, 16 + 42 - 4},  // five lines
  };
  for (const Case& c : cases) {
    const QRect memo = MemoBounds(50, c.textHeight);
    EXPECT_EQ(BoxHeight(memo), c.boxHeight) << c.textHeight;
    EXPECT_EQ(IconTop(memo), c.iconTop) << c.textHeight;
  }
}

TEST(BoxGeometry, PlainBoxCentresOkInClientAreaOfFramedWindow) {
  BoxParts parts;
  parts.frame = QSize(6, 25);
  // Text 104 gives an outer width of 96 + 114 = 210; the frame of 6 by 25 leaves a client of 204
  // by 132.
  const MessageBoxLayout l = LayoutMessageBox(104, 18, 0, false, QSize(30, 18), parts);
  EXPECT_EQ(l.outer, QSize(210, 157));
  EXPECT_EQ(l.client, QSize(204, 132));
  EXPECT_FALSE(l.countdown);
  EXPECT_FALSE(l.abortButton);
  // below the memo (bottom 60) in the rest of the client height
  EXPECT_EQ(l.button1, QRect((204 - 89) / 2, 60 + (132 - 60 - 33) / 2, 89, 33));
}

TEST(BoxGeometry, TimerBoxPlacesOkAndPauseWithThirdsAndWidensForSecondsLabel) {
  BoxParts parts;
  parts.frame = QSize(6, 25);
  // client width 200: gap (200 - 178) / 3 = 7; pause ends at 192, so a 30 pixel label needs 222
  const MessageBoxLayout l = LayoutMessageBox(100, 18, 1, true, QSize(30, 17), parts);
  EXPECT_TRUE(l.countdown);
  EXPECT_FALSE(l.abortButton);
  EXPECT_EQ(l.button1.left(), 7);
  EXPECT_EQ(l.button2.left(), 7 + 89 + 7);
  EXPECT_EQ(l.button3, l.button2);
  EXPECT_EQ(l.button2.top(), l.button1.top());
  EXPECT_EQ(l.client.width(), 192 + 30);
  EXPECT_EQ(l.outer.width(), 192 + 30 + 6);
  EXPECT_EQ(l.label1, QRect(192, 132 - 17, 30, 17));
}

TEST(BoxGeometry, TimerBoxKeepsWidthWhenLabelFits) {
  // Client width 406 equals the outer width 96 + 310, since the label already fits.
  const MessageBoxLayout l = LayoutMessageBox(300, 18, 1, true, QSize(30, 17));
  // client 406: gap (406 - 178) / 3 = 76; pause ends at 330, 76 pixels left for the label
  EXPECT_EQ(l.client.width(), 406);
  EXPECT_EQ(l.label1.left(), 406 - 30);
  EXPECT_EQ(l.label1.top(), l.client.height() - 17);
}

TEST(BoxGeometry, GapOfTimerBoxTruncatesTowardZeroAndOnlyNegativeBecomesTen) {
  struct Case {
    int clientWidth;
    int gap;
  };
  // (w - 178) / 3 in C++ truncates toward zero: -2 / 3 is 0, kept; -3 / 3 is -1, replaced by 10
  const Case cases[] = {{176, 0}, {175, 10}, {184, 2}};
  for (const Case& c : cases) {
    BoxParts parts;
    // The frame width is picked so that the outer width 96 + 20 leaves exactly each case's client
    // width.
    parts.frame = QSize(96 + 20 - c.clientWidth, 0);  // memo 20 wide (text 10)
    const MessageBoxLayout l = LayoutMessageBox(10, 18, 1, true, QSize(0, 17), parts);
    EXPECT_EQ(l.button1.left(), c.gap) << c.clientWidth;
  }
}

TEST(BoxGeometry, ErrorBoxOrdersOkAbortPauseAndReplacesNegativeGap) {
  BoxParts parts;
  parts.frame = QSize(6, 25);
  // client 200: (200 - 267) / 4 = -16 -> 10
  const MessageBoxLayout l = LayoutMessageBox(100, 18, 2, true, QSize(30, 17), parts);
  EXPECT_TRUE(l.abortButton);
  EXPECT_EQ(l.button1.left(), 10);
  EXPECT_EQ(l.button4.left(), 10 + 89 + 10);
  EXPECT_EQ(l.button2.left(), 10 + 89 + 10 + 89 + 10);
  EXPECT_EQ(l.client.width(), 10 + 3 * 89 + 2 * 10 + 30);
  EXPECT_EQ(l.label1.left(), l.client.width() - 30);
}

TEST(BoxGeometry, YesNoBoxIsAtLeast198Wide) {
  // The yes/no memo is text plus 10 wide, and the outer width never drops below 198.
  const YesNoLayout l = LayoutYesNoBox(40, 18);
  EXPECT_EQ(l.memo.width(), 50);
  EXPECT_EQ(l.outer.width(), 198);  // max(96 + 50, 198)
  EXPECT_EQ(l.outer.height(), 44 + 113);
  const YesNoLayout wide = LayoutYesNoBox(300, 18);
  EXPECT_EQ(wide.outer.width(), 96 + 310);
}

TEST(BoxGeometry, YesNoGapIsUsedAsComputedAlsoWhenNegative) {
  struct Case {
    int frameWidth;
    int gap;
  };
  // client = 198 - frame; gap = (client - 178) / 3, no lower bound
  const Case cases[] = {{6, 4}, {0, 6}, {30, -3}};
  for (const Case& c : cases) {
    BoxParts parts;
    parts.frame = QSize(c.frameWidth, 25);
    const YesNoLayout l = LayoutYesNoBox(40, 18, parts);
    EXPECT_EQ(l.button1.left(), c.gap) << c.frameWidth;
    EXPECT_EQ(l.button2.left(), 89 + 2 * c.gap) << c.frameWidth;
    EXPECT_EQ(l.button2.top(), l.button1.top());
  }
}

}  // namespace
}  // namespace logven::kit
