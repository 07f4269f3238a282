#pragma once
// The view of the result list: one column of rows of the same height, scrolled a row at a time.
// A search can add a million rows; a general list view lays every row out again each time rows
// arrive, which this one never does: it knows the row height, so where a row lies is a product and
// only the rows on the screen are ever painted or asked for. Selection, the current row, keys and
// mouse behave as in any item view.
#include <QAbstractItemView>

namespace logven::mainwin {

class ResultListView : public QAbstractItemView {
  Q_OBJECT
 public:
  explicit ResultListView(QWidget* parent = nullptr);

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

  // Height of every row in pixels.
  int rowHeight() const { return rowHeight_; }

 protected:
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int rowCount() const;
  int topRow() const;
  // The row at height y of the viewport, scrolled out of sight when y is outside it.
  int RowAt(int y) const;
  // Rows that fit whole in the viewport (at least one).
  int rowsPerPage() const;
  void MeasureRowHeight();

  int rowHeight_ = 1;
};

}  // namespace logven::mainwin
