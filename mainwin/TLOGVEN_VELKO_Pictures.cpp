// "グラフ" and the thread tree: two windows over the reported posts of the last search. The month series
// is gathered while every search runs (SearchJob), and so are the threads of NIFTY posts while the tree
// is on the screen, so both are ready when it ends; a tree asked for later is built then, apart from
// the window. Choosing a post in either opens the text display there, as a double click on its
// result line does.
#include <QAction>
#include <QApplication>
#include <QTreeView>

#include "kit/Placement.h"
#include "mainwin/MonthChartWindow.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SearchJob.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "mainwin/ThreadTreeWindow.h"

namespace logven {

void TLOGVEN_VELKO::ConnectPictures() {
  connect(MGRAPH, &QAction::triggered, this, &TLOGVEN_VELKO::MGRAPHClick);
  connect(MTREE, &QAction::triggered, this, &TLOGVEN_VELKO::MTREEClick);
}

void TLOGVEN_VELKO::PicturesSearchStarted(mainwin::SearchRun& run) {
  MGRAPH->setEnabled(false);
  MTREE->setEnabled(false);
  // The tree shows the threads of the search under way once it ends; the last ones go meanwhile. A
  // tree on the screen has them built as the search ends; otherwise they are built when asked for.
  CancelTreeBuild();
  LastThreads.reset();
  LastThreadNotes.reset();
  run.buildThreads = TreeWindow && TreeWindow->isVisible();
  if (TreeWindow) TreeWindow->Forget();
}

void TLOGVEN_VELKO::PicturesSearchFinished(mainwin::SearchRun& run, bool reported) {
  LastMonths.reset();
  LastThreads.reset();
  LastThreadNotes.reset();
  if (reported) {
    LastMonths = std::make_unique<engine::MonthSeries>(run.months);
    LastThreads = run.threads;
    LastThreadNotes = std::move(run.threadNotes);
  }
  MGRAPH->setEnabled(reported);
  MTREE->setEnabled(LastThreads || LastThreadNotes);
  if (GraphWindow && GraphWindow->isVisible()) {
    if (LastMonths) {
      GraphWindow->SetSeries(*LastMonths);
    } else {
      GraphWindow->close();
    }
  }
  // Before the result file is written: the threads were built as the search ended.
  if (TreeWindow && TreeWindow->isVisible()) {
    if (LastThreads) {
      TreeWindow->Show(LastThreads);
      TreeWindow->repaint();  // on the screen now, not once the result file is written
    } else {
      TreeWindow->close();
    }
  }
}

void TLOGVEN_VELKO::MGRAPHClick() {
  if (!LastMonths) return;
  if (!GraphWindow) {
    GraphWindow = new mainwin::MonthChartWindow(this);
    connect(GraphWindow, &mainwin::MonthChartWindow::postChosen, this, [this](std::uint64_t resultTextOffset) {
      OpenResultAt(ResultPostPlaces.FileOffsetOfText(resultTextOffset));
    });
  }
  GraphWindow->SetSeries(*LastMonths);
  GraphWindow->show();
  GraphWindow->raise();
  GraphWindow->activateWindow();
}

void TLOGVEN_VELKO::StartTreeBuild() {
  // The headers may have to be read from the logs: that goes on apart from the window, and the tree
  // opens when they are in. Not before it is asked for: a large result's threads take much memory.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  TreeBuild.Start(std::move(LastThreadNotes), [this](std::shared_ptr<mainwin::PostForest> threads) {
    QApplication::restoreOverrideCursor();
    LastThreads = std::move(threads);
    MTREE->setEnabled(LastThreads != nullptr);
    MTREEClick();
  });
}

void TLOGVEN_VELKO::CancelTreeBuild() {
  if (TreeBuild.busy()) QApplication::restoreOverrideCursor();
  TreeBuild.Cancel();
}

void TLOGVEN_VELKO::MTREEClick() {
  if (TreeBuild.busy()) return;  // the tree opens when its threads are in
  if (!LastThreads && LastThreadNotes) {
    StartTreeBuild();
    return;
  }
  if (!LastThreads) return;
  if (!TreeWindow) {
    TreeWindow = new mainwin::ThreadTreeWindow(this);
    // A reported post opens as its result line does: the line becomes the current one and opens.
    connect(TreeWindow, &mainwin::ThreadTreeWindow::resultRowChosen, this, [this](std::uint32_t row) {
      ListBox_Title->setCurrentIndex(ResultLines->index(static_cast<int>(row)));
      ListBox_TitleOpen();
    });
    connect(TreeWindow, &mainwin::ThreadTreeWindow::logPostChosen, this,
            [this](const std::string& path, std::uint64_t offset, bool copied, std::optional<std::int64_t> member) {
              OpenInDisplay(path, offset, copied, member);
            });
    kit::PlaceKitDialog(TreeWindow, TreeWindow->size(), this);
  }
  const bool shown = TreeWindow->isVisible();
  TreeWindow->show();
  TreeWindow->raise();
  TreeWindow->activateWindow();
  if (!shown) TreeWindow->Show(LastThreads);
}

}  // namespace logven
