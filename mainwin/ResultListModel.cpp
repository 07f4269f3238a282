#include "mainwin/ResultListModel.h"

#include <algorithm>

#include "shiftjis/ShiftJisQString.h"

namespace logven::mainwin {

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_;
}

QModelIndex ResultListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= shown_) return {};
  return createIndex(row, column);
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  if (role == Qt::DisplayRole) return shiftjis::DecodeShiftJis(Line(static_cast<std::size_t>(index.row())));
  return {};
}

std::string_view ResultListModel::Line(std::size_t row) const {
  const std::uint64_t at = starts_[row];
  const std::size_t b = static_cast<std::size_t>(at >> 32);
  const std::size_t begin = at & 0xFFFFFFFFu;
  const bool nextInBlock = row + 1 < starts_.size() && (starts_[row + 1] >> 32) == b;
  const std::size_t end = nextInBlock ? (starts_[row + 1] & 0xFFFFFFFFu) : used_[b];
  return std::string_view(blocks_[b].data() + begin, end - begin);
}

void ResultListModel::AppendLine(std::string_view line) {
  if (blocks_.empty() || used_.back() + line.size() > blocks_.back().capacity()) {
    blocks_.emplace_back(NextBlockBytes(blocks_.size(), line.size()));
    used_.push_back(0);
  }
  starts_.push_back((std::uint64_t{blocks_.size() - 1} << 32) | used_.back());
  std::copy(line.begin(), line.end(), blocks_.back().data() + used_.back());
  used_.back() += line.size();
}

bool ResultListModel::Flush() {
  const int total = static_cast<int>(starts_.size());
  if (total == shown_) return false;
  beginInsertRows({}, shown_, total - 1);
  shown_ = total;
  endInsertRows();
  return true;
}

void ResultListModel::Clear() {
  beginResetModel();
  blocks_.clear();
  blocks_.shrink_to_fit();
  used_.clear();
  starts_.clear();
  shown_ = 0;
  endResetModel();
}

}  // namespace logven::mainwin
