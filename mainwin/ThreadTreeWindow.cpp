/*
 * Builds a separate window with a status label above a tree view of ThreadTreeModel. Show hands a
 * forest to the model, writes the thread and result counts, selects the first row and emits ready;
 * Forget empties the model and the label. A click or Enter on a row goes through Open. Open emits
 * resultRowChosen for a reported post, and otherwise emits logPostChosen with the path, the place,
 * whether the post was copied, and its member.
 */
#include "mainwin/ThreadTreeWindow.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

#include "mainwin/EnterKey.h"
#include "mainwin/ThreadTreeModel.h"

namespace logven::mainwin {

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
  // Only the title column stretches; the other columns keep the fixed widths set below.
  view_->header()->setSectionResizeMode(ThreadTreeModel::Title, QHeaderView::Stretch);
  view_->setIndentation(12);  // answers to answers go deep: the numbers stay readable
  view_->setColumnWidth(ThreadTreeModel::Number, 150);
  view_->setColumnWidth(ThreadTreeModel::Author, 110);
  view_->setColumnWidth(ThreadTreeModel::Date, 90);
  layout->addWidget(view_, 1);
  connect(view_, &QTreeView::clicked, this, &ThreadTreeWindow::Open);
  EnterKey::Install(view_, [this] { Open(view_->currentIndex()); });  // Enter opens as a click does
  resize(720, 480);
}

void ThreadTreeWindow::Forget() {
  model_->SetForest(nullptr);
  status_->clear();
}

void ThreadTreeWindow::Show(std::shared_ptr<const PostForest> forest) {
  // The counts are read before the pointer is moved into the model.
  const std::size_t threads = forest->topCount(), placed = forest->placedCount();
  model_->SetForest(std::move(forest));
  status_->setText(QString::fromUtf8("スレッド %1 件　検索結果 %2 件").arg(threads).arg(placed));
  // Selecting row 0 gives Enter a current index as soon as the window shows.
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
    const engine::ThreadHeaders::Copy* copy = forest->CopyOf(node);
    std::optional<std::int64_t> member;
    // kNoMember becomes an empty optional; a post with no copy has no member either.
    if (copy && copy->member != engine::ThreadHeaders::Copy::kNoMember) member = copy->member;
    emit logPostChosen(forest->PathOf(node), forest->PlaceOf(node), copy != nullptr, member);
  }
}

}  // namespace logven::mainwin
