#include "mainwin/ThreadTreeWindow.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeView>

#include "mainwin/EnterKey.h"
#include "mainwin/ThreadTreeModel.h"

namespace logven::mainwin {

namespace {
// Building the threads takes and lets go of large arrays on a worker's own heap, which the C library
// keeps unless asked to give it back.
void GiveBackFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

bool SameEntries(const std::vector<engine::RegisteredEntry>& a, const std::vector<engine::RegisteredEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].path != b[i].path || a[i].selected != b[i].selected) return false;
  return true;
}
}  // namespace

ThreadTreeWindow::ThreadTreeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ThreadTreeWindow"));
  setWindowTitle(QString::fromUtf8("スレッドツリー"));
  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("TreeStatus"));
  layout->addWidget(status_);
  model_ = new ThreadTreeModel(this);
  view_ = new QTreeView(this);
  view_->setObjectName(QStringLiteral("ThreadTree"));
  view_->setUniformRowHeights(true);  // the view never asks every row for its height
  view_->setModel(model_);
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionResizeMode(ThreadTreeModel::Title, QHeaderView::Stretch);
  view_->setColumnWidth(ThreadTreeModel::Number, 110);
  view_->setColumnWidth(ThreadTreeModel::Author, 110);
  view_->setColumnWidth(ThreadTreeModel::Date, 90);
  layout->addWidget(view_, 1);
  connect(view_, &QTreeView::clicked, this, &ThreadTreeWindow::Open);
  EnterKey::Install(view_, [this] { Open(view_->currentIndex()); });  // Enter opens as a click does
  resize(720, 480);
}

ThreadTreeWindow::~ThreadTreeWindow() {
  Join();
}

void ThreadTreeWindow::Join() {
  if (stop_) stop_->RequestStop();
  for (auto& w : workers_) w.join();
  workers_.clear();
  stop_ = std::make_unique<engine::StopSource>();
  ahead_ = {};
  aheadEntries_.clear();
}

void ThreadTreeWindow::ReadAhead(const std::vector<engine::RegisteredEntry>& entries) {
  Join();
  aheadEntries_ = entries;
  auto promise = std::make_shared<std::promise<std::shared_ptr<PostForest>>>();
  ahead_ = promise->get_future().share();
  workers_.emplace_back([promise, entries, stop = stop_->Token()] {
    promise->set_value(std::make_shared<PostForest>(engine::ReadThreadHeaders(entries, {}, stop)));
    GiveBackFreeMemory();
  });
}

void ThreadTreeWindow::Build(const std::vector<engine::RegisteredEntry>& entries,
                             std::vector<PostForest::Reported> reported, bool inFileOrder) {
  const unsigned generation = ++generation_;
  std::shared_future<std::shared_ptr<PostForest>> ahead;
  if (ahead_.valid() && SameEntries(entries, aheadEntries_)) {
    ahead = ahead_;
  } else {
    Join();
  }
  status_->setText(QString::fromUtf8("スレッドを読み込み中・・・"));
  QPointer<ThreadTreeWindow> self(this);
  workers_.emplace_back(
      [self, generation, ahead, entries, inFileOrder, reported = std::move(reported), stop = stop_->Token()]() mutable {
        std::shared_ptr<PostForest> forest =
            ahead.valid() ? ahead.get() : std::make_shared<PostForest>(engine::ReadThreadHeaders(entries, {}, stop));
        if (stop.StopRequested()) return;
        forest->MarkReported(reported, inFileOrder);
        reported = {};
        // The window outlives its workers (it joins them), so it is there to take the result.
        QMetaObject::invokeMethod(
            self.data(),
            [self, forest = std::shared_ptr<const PostForest>(std::move(forest)), generation] {
              self->Show(forest, generation);
            },
            Qt::QueuedConnection);
        GiveBackFreeMemory();
      });
}

void ThreadTreeWindow::Forget() {
  Join();
  ++generation_;
  model_->SetForest(nullptr);
  status_->clear();
}

void ThreadTreeWindow::Show(std::shared_ptr<const PostForest> forest, unsigned generation) {
  if (generation != generation_) return;
  const std::size_t threads = forest->topCount(), placed = forest->placedCount();
  model_->SetForest(std::move(forest));
  status_->setText(QString::fromUtf8("スレッド %1 件　検索結果 %2 件").arg(threads).arg(placed));
  if (model_->rowCount() > 0) view_->setCurrentIndex(model_->index(0, 0));
  emit ready();
}

void ThreadTreeWindow::Open(const QModelIndex& index) {
  const PostForest* forest = model_->forest();
  if (!forest || !index.isValid()) return;
  const std::uint32_t node = model_->NodeOf(index);
  if (const auto row = forest->ResultRow(node)) {
    emit resultRowChosen(*row);
  } else {
    emit logPostChosen(forest->PathOf(node), forest->PlaceOf(node));
  }
}

}  // namespace logven::mainwin
