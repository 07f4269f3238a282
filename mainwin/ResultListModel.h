#pragma once
// The lines of the result list. A search can report a million posts, so the lines are kept as
// Shift-JIS bytes back to back in blocks (the list grows without copying what it holds),
// turned into text only for the rows on the screen, and new lines reach the view in batches (one
// insertion per flush) rather than one by one.
#include <QAbstractListModel>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/ListBlocks.h"

namespace logven::mainwin {

class ResultListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  // The view asks for the index of every row each time it lays the list out: answered without the
  // checks through rowCount and columnCount that the base class makes.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Keeps a line; the view learns of it at the next flush.
  void AppendLine(std::string_view line);
  // Announces the kept lines to the view; false when there were none.
  bool Flush();
  void Clear();

  // Rows the view knows, plus those waiting for a flush.
  std::size_t lineCount() const { return starts_.size(); }
  std::string_view Line(std::size_t row) const;

 private:
  std::vector<MappedBlock> blocks_;
  std::vector<std::size_t> used_;     // bytes taken in each block
  BlockArray<std::uint64_t> starts_;  // where each line begins: block index << 32 | offset in it
  int shown_ = 0;                     // rows announced to the view
};

}  // namespace logven::mainwin
