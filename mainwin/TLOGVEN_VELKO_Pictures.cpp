// "グラフ" and the thread tree: two windows over the reported posts of the last search. The month series
// is gathered while every search runs (a count per post); the threads only when their window asks.
// Choosing a post in either opens the text display there, as a double click on its result line does.
#include <QAction>
#include <QTreeView>

#include "engine/HostLayout.h"
#include "engine/ThreadHeaders.h"
#include "kit/Placement.h"
#include "kit/TMKBoxDlg.h"
#include "mainwin/MonthChartWindow.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SearchJob.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "mainwin/ThreadTreeWindow.h"
#include "mainwin/ViewerCommands.h"
#include "platform/Launcher.h"

namespace logven {

namespace {

// The layouts whose posts begin at NIFTY headers, which the thread tree links.
bool HasNiftyHeaders(const mainwin::SearchRun& run) {
  if (run.threadTree) return true;
  return run.keywords.layout == engine::HostLayout::Nifty || run.keywords.layout == engine::HostLayout::NiftyTitles;
}

const std::vector<engine::RegisteredEntry>& EntriesOf(const mainwin::SearchRun& run) {
  return run.threadTree ? run.tree.entries : run.keywords.entries;
}

// The post of a result line (row), once: a thread-tree search shows both header lines of a post, the
// first of them first. lastStart: the post noted last.
void NoteReported(std::vector<mainwin::PostForest::Reported>& into, std::uint64_t& lastStart, std::size_t row,
                  std::string_view line, std::uint64_t postStart) {
  if (postStart == engine::kNotAPost || postStart == lastStart) return;
  lastStart = postStart;
  into.push_back({static_cast<std::uint32_t>(row), engine::HeaderLineKey(line)});
}

}  // namespace

void TLOGVEN_VELKO::ConnectPictures() {
  connect(MGRAPH, &QAction::triggered, this, &TLOGVEN_VELKO::MGRAPHClick);
  connect(MTREE, &QAction::triggered, this, &TLOGVEN_VELKO::MTREEClick);
}

void TLOGVEN_VELKO::PicturesSearchStarted(const mainwin::SearchRun& run) {
  MGRAPH->setEnabled(false);
  MTREE->setEnabled(false);
  // An open tree reads the headers while the search runs, and the reported posts are noted as their
  // lines arrive, so that it is ready when the search ends.
  NotedPosts.reset();
  if (TreeWindow && TreeWindow->isVisible() && HasNiftyHeaders(run)) {
    TreeWindow->ReadAhead(EntriesOf(run));
    NotedPosts = std::make_unique<std::vector<mainwin::PostForest::Reported>>();
    NotedLastStart = engine::kNotAPost;
  } else if (TreeWindow) {
    TreeWindow->Forget();
  }
}

void TLOGVEN_VELKO::PicturesSearchFinished(const mainwin::SearchRun& run, bool reported) {
  LastMonths.reset();
  LastEntries.clear();
  LastThreads = reported && HasNiftyHeaders(run);
  LastTreeSearch = run.threadTree;
  if (reported) {
    LastMonths = std::make_unique<engine::MonthSeries>(run.months);
    LastEntries = EntriesOf(run);
  }
  MGRAPH->setEnabled(reported);
  MTREE->setEnabled(LastThreads);
  if (GraphWindow && GraphWindow->isVisible()) {
    if (LastMonths) {
      GraphWindow->SetSeries(*LastMonths);
    } else {
      GraphWindow->close();
    }
  }
  if (TreeWindow && TreeWindow->isVisible()) {
    if (LastThreads) {
      BuildThreadTree();
    } else {
      TreeWindow->Forget();
      TreeWindow->close();
    }
  }
  NotedPosts.reset();  // taken by the tree, or of no use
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

void TLOGVEN_VELKO::MTREEClick() {
  if (!LastThreads) return;
  if (!TreeWindow) {
    TreeWindow = new mainwin::ThreadTreeWindow(this);
    // A reported post opens as its result line does: the line becomes the current one and opens.
    connect(TreeWindow, &mainwin::ThreadTreeWindow::resultRowChosen, this, [this](std::uint32_t row) {
      ListBox_Title->setCurrentIndex(ResultLines->index(static_cast<int>(row)));
      ListBox_TitleOpen();
    });
    connect(TreeWindow, &mainwin::ThreadTreeWindow::logPostChosen, this,
            [this](const std::string& path, std::uint64_t offset) { OpenInDisplay(path, offset); });
    kit::PlaceKitDialog(TreeWindow, TreeWindow->size(), this);
  }
  const bool shown = TreeWindow->isVisible();
  TreeWindow->show();
  TreeWindow->raise();
  TreeWindow->activateWindow();
  if (!shown) BuildThreadTree();
}

void TLOGVEN_VELKO::NoteReportedLine(std::size_t row, std::string_view line, std::uint64_t postStart) {
  NoteReported(*NotedPosts, NotedLastStart, row, line, postStart);
}

void TLOGVEN_VELKO::BuildThreadTree() {
  std::unique_ptr<std::vector<mainwin::PostForest::Reported>> noted = std::move(NotedPosts);
  if (!noted) {  // the tree was not open while the search ran: the lines are in the result list
    noted = std::make_unique<std::vector<mainwin::PostForest::Reported>>();
    std::uint64_t lastStart = engine::kNotAPost;
    for (std::size_t row = 0; row < ResultPostPlaces.size() && row < ResultLines->lineCount(); ++row)
      if (const auto start = ResultPostPlaces.PostStartOf(row))
        NoteReported(*noted, lastStart, row, ResultLines->Line(row), *start);
  }
  TreeWindow->Build(LastEntries, std::move(*noted), !LastTreeSearch);
}

}  // namespace logven
