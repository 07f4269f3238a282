// The result list's view: rows of one height, found by position both ways; keys and the mouse move
// the current row and keep it in sight; a million rows cost no more than the rows on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

#include "mainwin/ResultListView.h"

namespace logven::mainwin {
namespace {

// Rows numbered from 0; remembers the lowest and highest row whose text was asked for.
class CountingModel : public QAbstractListModel {
 public:
  explicit CountingModel(int rows) : rows_(rows) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex& index, int role) const override {
    // Only display requests are counted, so lowest and highest track the rows whose text was
    // fetched; other roles are answered empty and leave both marks alone.
    if (role != Qt::DisplayRole) return {};
    lowest = std::min(lowest, index.row());
    highest = std::max(highest, index.row());
    return QString::number(index.row());
  }
  void Grow(int more) {
    // Announces the new rows before counting them: from 0 rows, Grow(100000) inserts rows 0 to
    // 99999.
    beginInsertRows({}, rows_, rows_ + more - 1);
    rows_ += more;
    endInsertRows();
  }
  void ForgetAsked() {
    lowest = INT_MAX;
    highest = -1;
  }
  // Mutable because data is const; lowest above highest means no row was asked for since the last
  // reset.
  mutable int lowest = INT_MAX;
  mutable int highest = -1;

 private:
  int rows_;
};

class ResultListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One selected row at a time, so each key move selects the new current row alone.
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.resize(300, 200);
  }
  void ShowWith(QAbstractItemModel* model) {
    view.setModel(model);
    view.show();
    // Lets the show and layout settle so the viewport size and scroll range are set before a test
    // reads them.
    QApplication::processEvents();
  }
  void Press(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
  }
  // Rows of the current row's index lie within the viewport.
  bool CurrentInSight() const {
    const QRect r = view.visualRect(view.currentIndex());
    return r.top() >= 0 && r.bottom() < view.viewport()->height();
  }
  ResultListView view;
};

TEST_F(ResultListViewTest, PositionsAndRowsAgreeBothWays) {
  CountingModel model(1000);
  ShowWith(&model);
  const int h = view.rowHeight();
  // Rows are at least two pixels high, so the top, centre and bottom of a row are distinct points.
  ASSERT_GT(h, 1);
  for (int top : {0, 7, 990}) {
    view.verticalScrollBar()->setValue(top);
    // The scroll bar counts rows and clamps: with 10 whole rows in the viewport its maximum is
    // 990, so 990 stands as is.
    const int shownTop = view.verticalScrollBar()->value();
    for (int row : {shownTop, shownTop + 1, shownTop + 3}) {
      const QRect r = view.visualRect(model.index(row, 0));
      EXPECT_EQ(r.top(), (row - shownTop) * h);
      EXPECT_EQ(view.indexAt(r.center()).row(), row);
      // The row's last pixel still maps to the row, so a row spans top to top plus h minus 1 with
      // no overlap.
      EXPECT_EQ(view.indexAt(QPoint(2, r.bottom())).row(), row);
    }
    // Above the viewport lies the row scrolled out of sight there.
    if (shownTop > 0) {
      EXPECT_EQ(view.indexAt(QPoint(2, -1)).row(), shownTop - 1);
    }
  }
  // Below the last row there is none.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  EXPECT_FALSE(view.indexAt(QPoint(2, view.viewport()->height() + 20 * h)).isValid());
  // The last row can be scrolled to the bottom of the viewport, no further.
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 1000 - view.viewport()->height() / h);
}

TEST_F(ResultListViewTest, KeysMoveTheCurrentRowAndKeepItInSight) {
  CountingModel model(500);
  ShowWith(&model);
  view.setFocus();
  view.setCurrentIndex(model.index(0, 0));
  const int page = view.viewport()->height() / view.rowHeight();
  // Down at row 499 and Up at row 0 stay put: the current row stops at either end of the 500 rows.
  const struct {
    int key;
    int row;
  } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_PageDown, 1 + page}, {Qt::Key_End, 499}, {Qt::Key_Down, 499},
               {Qt::Key_Up, 498}, {Qt::Key_PageUp, 498 - page}, {Qt::Key_Home, 0},  {Qt::Key_Up, 0}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(view.currentIndex().row(), step.row) << "key " << step.key;
    EXPECT_TRUE(view.selectionModel()->isSelected(view.currentIndex())) << "key " << step.key;
    EXPECT_TRUE(CurrentInSight()) << "key " << step.key;
  }
}

TEST_F(ResultListViewTest, AClickSelectsTheRowUnderItAndTheWheelScrolls) {
  QStringListModel model(QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                     "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"});
  ShowWith(&model);
  const QPoint at = view.visualRect(model.index(3, 0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &press);
  QApplication::sendEvent(view.viewport(), &release);
  EXPECT_EQ(view.currentIndex().row(), 3);
  EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);

  // An angle delta of minus 120 is one notch toward the user, which scrolls down.
  QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  // After the wheel the row at the viewport's top is the scroll value, so scrolling moves by whole
  // rows.
  EXPECT_EQ(view.indexAt(QPoint(2, 0)).row(), view.verticalScrollBar()->value());
}

TEST_F(ResultListViewTest, AMillionRowsAskOnlyForTheRowsOnTheScreen) {
  CountingModel model(0);
  ShowWith(&model);
  for (int batch = 0; batch < 10; ++batch) {
    model.Grow(100000);
    const QModelIndex last = model.index(model.rowCount() - 1, 0);
    view.setCurrentIndex(last);
    view.scrollTo(last);
    // The marks are reset after scrolling so they cover only the repaint below, which paints at
    // once rather than queueing.
    model.ForgetAsked();
    view.viewport()->repaint();
    const int onScreen = view.viewport()->height() / view.rowHeight() + 1;
    EXPECT_EQ(model.highest, model.rowCount() - 1);
    // With 10 whole rows onScreen is 11, so after the first batch no row below 99988 may be asked
    // for.
    EXPECT_GE(model.lowest, model.rowCount() - onScreen - 1);
    EXPECT_TRUE(CurrentInSight());
  }
  // The scroll range grows with every batch: 1000000 rows less the whole rows in the viewport.
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 1000000 - view.viewport()->height() / view.rowHeight());
}

}  // namespace
}  // namespace logven::mainwin
