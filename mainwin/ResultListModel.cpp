/*
 * Keeps result lines in spooled storage and announces them to a flat list view in batches.
 * Shift-JIS is decoded only for the rows the view asks to display.
 */
#include "mainwin/ResultListModel.h"

#include "shiftjis/ShiftJisQString.h"

namespace logven::mainwin {

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_;
}

QModelIndex ResultListModel::index(int row, int column, const QModelIndex& parent) const {
  // Rows appended but not yet flushed are out of range, so the view is never handed an index for a
  // row it has not been told of.
  if (parent.isValid() || column != 0 || row < 0 || row >= shown_) return {};
  return createIndex(row, column);
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  if (role == Qt::DisplayRole) return shiftjis::DecodeShiftJis(Line(static_cast<std::size_t>(index.row())));
  return {};
}

void ResultListModel::AppendLine(std::string_view line) {
  lines_.Append(line);
}

bool ResultListModel::Flush() {
  const int total = static_cast<int>(lines_.size());
  if (total == shown_) return false;
  // Announces every kept row past those shown in one insertion: with 3 shown and 10 kept, rows 3
  // to 9 arrive together.
  beginInsertRows({}, shown_, total - 1);
  shown_ = total;
  endInsertRows();
  return true;
}

void ResultListModel::Clear() {
  beginResetModel();
  lines_.Clear();
  shown_ = 0;
  endResetModel();
}

}  // namespace logven::mainwin
