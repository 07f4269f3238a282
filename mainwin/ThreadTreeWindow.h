#pragma once
// The window that shows the reported posts of a NIFTY search inside their threads (ThreadTreeModel over
// the PostForest the search built as it ended).
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mainwin/PostForest.h"

class QLabel;
class QModelIndex;
class QTreeView;

namespace logven::mainwin {

class ThreadTreeModel;

class ThreadTreeWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ThreadTreeWindow(QWidget* parent = nullptr);

  // Shows these threads.
  void Show(std::shared_ptr<const PostForest> forest);
  // No search to show (another search runs, or one ended that the window does not follow).
  void Forget();

  ThreadTreeModel* model() const { return model_; }
  QTreeView* view() const { return view_; }

 signals:
  // A reported post was chosen: its line in the result list.
  void resultRowChosen(std::uint32_t row);
  // A post that was not reported was chosen: its file and where its header begins there (in the
  // file's text as the search read it when copied: an archive's member, or a converted log; member:
  // the member's place in its archive, or none).
  void logPostChosen(const std::string& path, std::uint64_t offset, bool copied, std::optional<std::int64_t> member);
  // The threads of the last Show are on the screen.
  void ready();

 private:
  void Open(const QModelIndex& index);

  ThreadTreeModel* model_ = nullptr;
  QTreeView* view_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace logven::mainwin
