#pragma once
// The threads of a PostForest as a tree of rows: number, author, title and date of each post, the
// reported posts in bold on a light background. The arrays hold only numbers; the header lines of
// the rows on the screen are read from their files when the view asks for them, and kept for a while.
#include <QAbstractItemModel>
#include <QFile>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "mainwin/PostForest.h"

namespace logven::mainwin {

class ThreadTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Column { Number, Author, Title, Date, Columns };

  explicit ThreadTreeModel(QObject* parent = nullptr);
  ~ThreadTreeModel() override;

  void SetForest(std::shared_ptr<const PostForest> forest);
  const PostForest* forest() const { return forest_.get(); }
  // The post of a row.
  std::uint32_t NodeOf(const QModelIndex& index) const { return static_cast<std::uint32_t>(index.internalId()); }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  struct Shown {
    QString number, author, title, date, rno;
  };
  const Shown& ShownOf(std::uint32_t node) const;

  std::shared_ptr<const PostForest> forest_;
  mutable std::unordered_map<std::uint32_t, Shown> shown_;  // header lines read lately
  mutable std::map<std::string, std::unique_ptr<QFile>> files_;
};

}  // namespace logven::mainwin
