#pragma once
// The window that shows the reported posts of a NIFTY search inside their threads (ThreadTreeModel).
// Its threads need the headers of every post of the files the search read, reported or not, which
// the search itself never collects: a pass of their own reads them (engine::ReadThreadHeaders) on a
// thread of its own. It starts when the window is asked for, or, while the window is open, together
// with the next search, so that the threads are there as soon as the search ends; a search is never
// slowed by a window nobody opened.
#include <QWidget>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/SearchRequest.h"
#include "engine/StopToken.h"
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
  ~ThreadTreeWindow() override;

  // A search over these entries has started: their headers are read meanwhile.
  void ReadAhead(const std::vector<engine::RegisteredEntry>& entries);
  // The search ended with these reported posts (inFileOrder: in the order of their files, as a keyword
  // search reports them): the threads (built ahead for the same entries, or now) are shown once ready.
  void Build(const std::vector<engine::RegisteredEntry>& entries, std::vector<PostForest::Reported> reported,
             bool inFileOrder);
  // No search to show (another search started that the window does not follow).
  void Forget();

  ThreadTreeModel* model() const { return model_; }
  QTreeView* view() const { return view_; }

 signals:
  // A reported post was chosen: its line in the result list.
  void resultRowChosen(std::uint32_t row);
  // A post that was not reported was chosen: its file and where its header begins there.
  void logPostChosen(const std::string& path, std::uint64_t offset);
  // The threads of the last Build are shown.
  void ready();

 private:
  void Open(const QModelIndex& index);
  void Show(std::shared_ptr<const PostForest> forest, unsigned generation);
  void Join();

  ThreadTreeModel* model_ = nullptr;
  QTreeView* view_ = nullptr;
  QLabel* status_ = nullptr;
  std::unique_ptr<engine::StopSource> stop_;
  std::vector<engine::RegisteredEntry> aheadEntries_;
  std::shared_future<std::shared_ptr<PostForest>> ahead_;  // the threads, built while the search runs
  std::vector<std::thread> workers_;
  unsigned generation_ = 0;
};

}  // namespace logven::mainwin
