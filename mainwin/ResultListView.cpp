/*
 * Lays out a flat list whose rows all share one measured height, so a row's place is its index
 * times that height, and scrolling counts rows. The vertical scroll bar's value is the top row.
 * visualRect, indexAt, setSelection and paintEvent all convert between pixels and rows through it.
 * MeasureRowHeight must run again whenever the font or style changes, or rows would be placed and
 * painted at a stale height.
 */
#include "mainwin/ResultListView.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace logven::mainwin {

ResultListView::ResultListView(QWidget* parent) : QAbstractItemView(parent) {
  setSelectionBehavior(SelectRows);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MeasureRowHeight();
}

void ResultListView::MeasureRowHeight() {
  // The height the style gives an item of one line of text in the view's font.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = QStringLiteral("Xg");
  // Clamped to one so that RowAt and rowsPerPage never divide by zero.
  rowHeight_ = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
}

int ResultListView::rowCount() const {
  return model() ? model()->rowCount(rootIndex()) : 0;
}

int ResultListView::topRow() const {
  return verticalScrollBar()->value();
}

int ResultListView::RowAt(int y) const {
  // A point above the viewport lies in a row scrolled out of sight above it.
  return topRow() + (y >= 0 ? y / rowHeight_ : -((-y + rowHeight_ - 1) / rowHeight_));
}

int ResultListView::rowsPerPage() const {
  // Integer division leaves out a partly visible last row: a 95-pixel viewport with 20-pixel rows
  // gives 4. A viewport shorter than one row still counts as one.
  return std::max(1, viewport()->height() / rowHeight_);
}

QRect ResultListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.column() != 0 || index.parent() != rootIndex()) return {};
  // Rows above the top row get a negative y: row 2 with top row 5 and height 20 lies at y = -60.
  return QRect(0, (index.row() - topRow()) * rowHeight_, viewport()->width(), rowHeight_);
}

void ResultListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int row = index.row();
  const int rows = rowsPerPage();
  int top = topRow();
  switch (hint) {
    case EnsureVisible:
      // Scrolls only as far as needed: with 10 rows per page and top 0, row 15 makes the top 6, so
      // row 15 becomes the last whole row.
      if (row < top) {
        top = row;
      } else if (row >= top + rows) {
        top = row - rows + 1;
      }
      break;
    case PositionAtTop:
      top = row;
      break;
    case PositionAtBottom:
      top = row - rows + 1;
      break;
    case PositionAtCenter:
      top = row - rows / 2;
      break;
  }
  // The scroll bar clamps the value into its range, so a negative top or one past the end from the
  // other hints is corrected here.
  verticalScrollBar()->setValue(top);
}

QModelIndex ResultListView::indexAt(const QPoint& point) const {
  if (!model()) return {};
  const int row = RowAt(point.y());
  // Points below the last row, or above the first, map to no index.
  return row >= 0 && row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

QModelIndex ResultListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  const int count = rowCount();
  if (count == 0) return {};
  const QModelIndex current = currentIndex();
  // With no current row, row is -1: Down then goes to row 0, and PageDown to the last row of the
  // first page.
  const int row = current.isValid() ? current.row() : -1;
  int to = row;
  switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
      to = row < 0 ? 0 : row - 1;
      break;
    case MoveDown:
    case MoveNext:
      to = row + 1;
      break;
    case MovePageUp:
      to = row - rowsPerPage();
      break;
    case MovePageDown:
      to = row < 0 ? rowsPerPage() - 1 : row + rowsPerPage();
      break;
    case MoveHome:
      to = 0;
      break;
    case MoveEnd:
      to = count - 1;
      break;
    case MoveLeft:
    case MoveRight:
      if (row < 0) to = 0;
      break;
  }
  // Every move is clamped to the existing rows, so PageUp from row 3 lands on row 0 rather than
  // giving no index.
  return model()->index(std::clamp(to, 0, count - 1), 0, rootIndex());
}

int ResultListView::horizontalOffset() const {
  return 0;
}

int ResultListView::verticalOffset() const {
  return topRow() * rowHeight_;
}

bool ResultListView::isIndexHidden(const QModelIndex&) const {
  return false;
}

void ResultListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  const QRect r = rect.normalized();
  const int count = rowCount();
  // Both edges are clamped to the viewport's top before rows are taken. A rectangle wholly above
  // the viewport, or starting past the last row, passes an empty selection with the command, so a
  // clearing command still clears.
  const int first = RowAt(std::max(0, r.top()));
  const int last = std::min(count - 1, RowAt(std::max(0, r.bottom())));
  if (r.bottom() < 0 || first > last) {
    selectionModel()->select(QItemSelection(), command);
    return;
  }
  selectionModel()->select(QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())),
                           command);
}

QRegion ResultListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const int top = topRow();
  const int bottom = top + rowsPerPage();  // the row cut by the bottom edge too
  for (const QItemSelectionRange& range : selection) {
    const int first = std::max(range.top(), top);
    const int last = std::min(range.bottom(), bottom);
    // Ranges wholly outside the visible rows add nothing to the region.
    if (first > last) continue;
    region += QRect(0, (first - top) * rowHeight_, viewport()->width(), (last - first + 1) * rowHeight_);
  }
  return region;
}

void ResultListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  updateGeometries();
  // Repaints only when the new rows start at or above the bottom edge; rows appended below the
  // screen change only the scroll range.
  if (start <= topRow() + rowsPerPage()) viewport()->update();
}

void ResultListView::updateGeometries() {
  const int page = rowsPerPage();
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(page);
  // The range ends where the last row sits at the bottom of a full page: 100 rows with 20 per page
  // give 0 to 80.
  verticalScrollBar()->setRange(0, std::max(0, rowCount() - page));
  QAbstractItemView::updateGeometries();
}

void ResultListView::scrollContentsBy(int, int) {
  // The scroll bar counts rows, not pixels: the rows on the screen are painted anew.
  viewport()->update();
}

void ResultListView::paintEvent(QPaintEvent* event) {
  const int count = rowCount();
  if (count == 0) return;
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QStyle::State baseState = option.state;
  const QModelIndex current = currentIndex();
  // Focus is drawn only on the current row, and only while the view or its viewport holds focus.
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QRect area = event->rect();
  const int first = RowAt(std::max(0, area.top()));
  // Only the rows the exposed area touches are asked for and painted, clamped to the model's last
  // row.
  const int last = std::min(count - 1, RowAt(area.bottom()));
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0, rootIndex());
    option.rect = visualRect(index);
    // The state is reset from the base for each row, so selection and focus flags do not carry
    // over to the next one.
    option.state = baseState;
    if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    itemDelegate()->paint(&painter, option, index);
  }
}

void ResultListView::changeEvent(QEvent* event) {
  QAbstractItemView::changeEvent(event);
  // A new font or style changes the row height, so the scroll range and all painting must follow
  // it.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    MeasureRowHeight();
    updateGeometries();
    viewport()->update();
  }
}

}  // namespace logven::mainwin
