#include "mainwin/ResultListModel.h"

#include "platform/ShiftJis.h"

namespace logven::mainwin {

int ResultListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  if (role == Qt::DisplayRole)
    return platform::decodeShiftJis(line(static_cast<std::size_t>(index.row())));
  return {};
}

std::string_view ResultListModel::line(std::size_t row) const {
  const std::uint64_t begin = starts_[row];
  const std::uint64_t end = row + 1 < starts_.size() ? starts_[row + 1] : bytes_.size();
  return std::string_view(bytes_).substr(begin, end - begin);
}

void ResultListModel::appendLine(std::string_view line) {
  starts_.push_back(bytes_.size());
  bytes_.append(line);
}

bool ResultListModel::flush() {
  const int total = static_cast<int>(starts_.size());
  if (total == shown_) return false;
  beginInsertRows({}, shown_, total - 1);
  shown_ = total;
  endInsertRows();
  return true;
}

void ResultListModel::clear() {
  beginResetModel();
  bytes_.clear();
  bytes_.shrink_to_fit();
  starts_.clear();
  starts_.shrink_to_fit();
  shown_ = 0;
  endResetModel();
}

}  // namespace logven::mainwin
