#include "mainwin/ResultListModel.h"

#include <algorithm>

#include "shiftjis/ShiftJisQString.h"

namespace logven::mainwin {

int ResultListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  if (role == Qt::DisplayRole)
    return shiftjis::DecodeShiftJis(line(static_cast<std::size_t>(index.row())));
  return {};
}

namespace {
constexpr std::size_t kBlockBytes = std::size_t{4} << 20;
}

std::string_view ResultListModel::line(std::size_t row) const {
  const std::uint64_t at = starts_[row];
  const std::string& block = blocks_[at >> 32];
  const std::size_t begin = at & 0xFFFFFFFFu;
  const bool nextInBlock = row + 1 < starts_.size() && (starts_[row + 1] >> 32) == (at >> 32);
  const std::size_t end = nextInBlock ? (starts_[row + 1] & 0xFFFFFFFFu) : block.size();
  return std::string_view(block).substr(begin, end - begin);
}

void ResultListModel::appendLine(std::string_view line) {
  if (blocks_.empty() || blocks_.back().size() + line.size() > blocks_.back().capacity()) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlockBytes, line.size()));
  }
  starts_.push_back((std::uint64_t{blocks_.size() - 1} << 32) | blocks_.back().size());
  blocks_.back().append(line);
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
  blocks_.clear();
  blocks_.shrink_to_fit();
  starts_.clear();
  starts_.shrink_to_fit();
  shown_ = 0;
  endResetModel();
}

}  // namespace logven::mainwin
