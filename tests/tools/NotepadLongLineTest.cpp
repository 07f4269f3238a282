// A line too long for one row goes on in rows marked in the gutter, and Home and End go to the ends
// of the line, not of the row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include "CellGrid.h"
#include "LargeTextView.h"

using namespace logven::notepad;

namespace {

void press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&w, &event);
}

// Whether the gutter (left of the text) holds any drawn pixel in the band of one row.
bool gutterMarked(const QImage& image, int top, int height, int gutter) {
  const QRgb background = image.pixel(1, top + 1);
  for (int y = top; y < top + height && y < image.height(); ++y)
    for (int x = 0; x < gutter; ++x)
      if (image.pixel(x, y) != background) return true;
  return false;
}

TEST(LongLine, ItsRowsAreMarkedAndHomeAndEndGoToTheLinesEnds) {
  const std::string line(10000, 'a');  // three rows
  const std::string text = "first\r\n" + line + "\r\nlast\r\n";
  LargeTextView view;
  view.setFont(textFont());
  view.resize(640, 300);
  view.show();
  view.setText(std::make_shared<MemorySource>(text), CharSet::ShiftJis);
  const std::vector<std::int64_t> rows = view.visibleRowStarts();
  ASSERT_GE(rows.size(), 6u);
  const std::vector<bool> continues{false, false, true, true, false, false};
  for (std::size_t i = 0; i < continues.size(); ++i) EXPECT_EQ(view.continues(rows[i]), continues[i]) << i;

  // The hook is drawn in the gutter of the rows that go on, nothing in that of the others.
  QApplication::processEvents();
  const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double scale = image.height() / static_cast<double>(view.viewport()->height());
  const int h = static_cast<int>(view.lineHeight() * scale);
  const int gutter = static_cast<int>(view.cellWidth() * scale);
  for (std::size_t i = 0; i < continues.size(); ++i)
    EXPECT_EQ(gutterMarked(image, static_cast<int>(i) * h, h, gutter), continues[i]) << i;

  view.showAtTop(7 + 9000);  // in the third row of the long line
  press(view, Qt::Key_Home);
  EXPECT_EQ(view.cursorOffset(), 7);
  press(view, Qt::Key_End);
  EXPECT_EQ(view.cursorOffset(), 7 + 10000);
  press(view, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(view.cursorOffset(), 7);
  EXPECT_EQ(view.anchorOffset(), 7 + 10000);
}

}  // namespace
