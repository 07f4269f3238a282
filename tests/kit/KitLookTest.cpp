/*
 * Tests two drawing helpers: the rule that picks a box's background colour from the window text
 * colour, and the 32×32 info and question icons, whose corner colour stands for transparency and
 * is swapped out by ReplaceColor before showing.
 */
#include <gtest/gtest.h>

#include "kit/KitLook.h"

namespace logven::kit {
namespace {

// Masking with 0xFFFFFF drops the alpha byte, so a pixel counts whenever its red, green and blue
// match c, however opaque it is.
int countPixels(const QImage& img, const QColor& c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (c.rgb() & 0xFFFFFF)) ++n;
  return n;
}

TEST(KitLook, BackgroundIsWindowColourUnlessWindowTextIsBlack) {
  const QColor window(255, 255, 255), face(192, 192, 192);
  EXPECT_EQ(KitBackgroundColor(QColor(0, 0, 0), window, face), face);
  // A window text of (0, 0, 1) is one step from black and already gives the window colour, so only
  // exact black selects the face colour.
  EXPECT_EQ(KitBackgroundColor(QColor(0, 0, 1), window, face), window);
  EXPECT_EQ(KitBackgroundColor(QColor(255, 255, 255), window, face), window);
}

TEST(KitLook, IconsHaveTheirTransparentCornersAndAWhiteSign) {
  struct Case {
    QImage icon;
    QColor transparent;
  };
  const Case cases[] = {{InfoIcon(), kInfoIconTransparent}, {QuestionIcon(), kQuestionIconTransparent}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.icon.size(), QSize(32, 32));
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
      EXPECT_EQ(QColor(c.icon.pixel(corner)), c.transparent);
    EXPECT_EQ(QColor(c.icon.pixel(16, 16)), QColor(Qt::white));  // the sign crosses the centre
    EXPECT_GT(countPixels(c.icon, Qt::white), 100);
    // every corner pixel goes, and nothing else changes
    const QColor fill(10, 20, 30);
    const QImage shown = ReplaceColor(c.icon, c.transparent, fill);
    EXPECT_EQ(countPixels(shown, c.transparent), 0);
    // ReplaceColor must turn each former transparent pixel into fill, so the fill count equals the
    // original transparent count.
    EXPECT_EQ(countPixels(shown, fill), countPixels(c.icon, c.transparent));
    EXPECT_EQ(QColor(shown.pixel(0, 0)), fill);
  }
}

}  // namespace
}  // namespace logven::kit
