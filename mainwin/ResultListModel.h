#pragma once
// The lines of the result list. A search can report ten million posts, so the lines are kept as
// Shift-JIS bytes in a temporary file (SpooledRecords), read back and turned into text only for the
// rows on the screen, and new lines reach the view in batches (one insertion per flush) rather than
// one by one.
#include <QAbstractListModel>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/SpooledRecords.h"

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
  std::size_t lineCount() const { return lines_.size(); }
  // Valid until the next call.
  std::string_view Line(std::size_t row) const { return lines_.At(row); }

 private:
  SpooledRecords lines_;
  int shown_ = 0;  // rows announced to the view
};

}  // namespace logven::mainwin
