// How soon "グラフ" and the thread tree are ready after a search that reported a great many posts, and
// the memory they take beyond the result list.
//   mainwin_pictures_bench [FILES] [POSTS_PER_FILE]     (default 20 x 100000 = 2,000,000 posts)
// Writes FILES NIFTY logs (one RNo each, threads of 40 posts, dates over sixteen years; every post
// holds the keyword) into a temporary folder and, from the main window (offscreen, no display started):
//   1. searches with both windows closed, then opens them: the time until the tree is ready when it is
//      asked for after a search (it reads the headers then), and the peak memory that took;
//   2. searches again with both windows open: the time from the window's handling of the search's end
//      to the tree being ready (the headers were read while the search ran), and the peak memory of
//      that search against the first one's.
// Memory is the resident set of the process (VmRSS, and VmHWM reset through /proc/self/clear_refs); what
// the windows hold is also shown once the C library has given back the free memory it keeps.
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <fstream>

#include "BenchLogs.h"
#include "MainWindowUnderTest.h"
#include "TempHome.h"
#include "identity/ProgramIdentity.h"
#include "mainwin/ListFile.h"
#include "mainwin/MonthChart.h"
#include "mainwin/MonthChartWindow.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ThreadTreeModel.h"
#include "mainwin/ThreadTreeWindow.h"
#include "platform/Launcher.h"

namespace {

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(name) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return -1;
}
// The peak becomes the present resident set.
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

void writeLog(const std::string& path, int rno, int posts) {
  std::ofstream out(path, std::ios::binary);
  char first[96], second[96], label[32];
  std::snprintf(label, sizeof label, "(%d)      ", rno);
  label[7] = '\0';  // "(rno)" and blanks: seven bytes, so that the parent stands at bytes 24 to 28
  for (int i = 0; i < posts; ++i) {
    const int number = i % 100000, inThread = i % 40;
    char parent[12] = "     ";  // five digits or five blanks
    if (inThread) std::snprintf(parent, sizeof parent, "%05d", (i - inThread + (inThread - 1) / 2) % 100000);
    const int month = (i / 500) % 192;  // a new month every 500 posts, sixteen years round
    std::snprintf(first, sizeof first, "%05d/99999 VEL%05d  hiroshi    log no hozon %d\r\n", number, number, i);
    std::snprintf(second, sizeof second, "%s%02d/%02d/%02d 12:34  %s hiroshi\r\n", label, (90 + month / 12) % 100,
                  month % 12 + 1, i % 28 + 1, parent);
    out << first << second << "search keyword line of the post\r\n\r\n";
  }
}

double ms(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  logven::testing::isolateHome();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const int files = argc > 1 ? std::atoi(argv[1]) : 20;
  const int posts = argc > 2 ? std::atoi(argv[2]) : 100000;

  const logven::bench::BenchLogs logs =
      logven::bench::RegisterBenchLogs(files, [&](const std::string& path, int f) { writeLog(path, f + 1, posts); });
  const logven::ProgramIdentity& identity = logs.identity;

  logven::testing::MainWindowUnderTest w(identity);
  w.show();
  w.startUp();
  w.ColorBtn_ALL->click();
  w.Edit1->setText("search");

  QTimer::singleShot(0, [&] {
    auto search = [&] {
      w.ColorBtn1->click();
      if (!logven::testing::finishWork(w)) std::printf("the search did not end within a minute\n");
    };
    // Waits for the tree's ready signal; the time from start to it.
    auto waitTree = [&](logven::mainwin::ThreadTreeWindow* tree, const QElapsedTimer& from) {
      bool ready = false;
      double at = 0;
      const auto c = QObject::connect(tree, &logven::mainwin::ThreadTreeWindow::ready, [&] {
        ready = true;
        at = ms(from);
      });
      while (!ready) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      QObject::disconnect(c);
      return at;
    };

    // 1. Both windows closed during the search, opened after it.
    search();
    QCoreApplication::processEvents();
    const long listKiB = statusKiB("VmRSS");
    std::printf("files %d, posts %lld, rows in the result list %zu\n", files, static_cast<long long>(files) * posts,
                w.ResultLines->lineCount());
    const long searchPeak1 = statusKiB("VmHWM");
    resetPeak();
    QElapsedTimer asked;
    asked.start();
    w.MGRAPH->trigger();
    auto* chart = w.findChild<logven::mainwin::MonthChartWindow*>(QStringLiteral("MonthChartWindow"));
    chart->repaint();
    const double chartMs = ms(asked);
    asked.restart();
    w.MTREE->trigger();
    auto* tree = w.findChild<logven::mainwin::ThreadTreeWindow*>(QStringLiteral("ThreadTreeWindow"));
    const double treeAfterMs = waitTree(tree, asked);
    tree->view()->expand(tree->model()->index(0, 0));
    tree->repaint();
    QCoreApplication::processEvents();
    const long afterKiB = statusKiB("VmRSS"), afterPeak = statusKiB("VmHWM");
    std::printf(
        "asked after the search: chart drawn %.1f ms after its item; tree ready %.1f ms after its item "
        "(its headers read then)\n",
        chartMs, treeAfterMs);
    std::printf("  threads %d, months %zu; memory beyond the result list: %ld MiB held, %ld MiB at the peak\n",
                tree->model()->rowCount(),
                chart->findChild<logven::mainwin::MonthChart*>(QStringLiteral("MonthChart"))->months().size(),
                (afterKiB - listKiB) / 1024, (afterPeak - listKiB) / 1024);
    malloc_trim(0);
    std::printf("  held after the C library gave its free memory back: %ld MiB\n",
                (statusKiB("VmRSS") - listKiB) / 1024);
    std::printf("  the tree's arrays: %zu posts, %.1f MiB\n", tree->model()->forest()->nodeCount(),
                static_cast<double>(tree->model()->forest()->nodeCount() * 20) / 1048576.0);

    // 2. Both windows open during the search: the tree reads the headers while the search runs.
    resetPeak();
    // The job's end reaches the window as a queued call to the job: its arrival is the search's end.
    struct EndWatch : QObject {
      QObject* job = nullptr;
      QElapsedTimer* clock = nullptr;
      double at = 0;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == job && event->type() == QEvent::MetaCall) at = ms(*clock);
        return false;
      }
    } endWatch;
    QElapsedTimer whole;
    auto* job = w.findChild<logven::mainwin::SearchJob*>(QStringLiteral("SearchJob"));
    endWatch.job = job;
    endWatch.clock = &whole;
    app.installEventFilter(&endWatch);
    double endHandled = 0;
    const auto c = QObject::connect(job, &logven::mainwin::SearchJob::finished, [&] { endHandled = ms(whole); });
    whole.start();
    w.ColorBtn1->click();
    const double treeReady = waitTree(tree, whole);
    QObject::disconnect(c);
    app.removeEventFilter(&endWatch);
    chart->repaint();
    tree->repaint();
    const long searchPeak2 = statusKiB("VmHWM");
    std::printf(
        "open during the search: tree ready %.1f ms after the search's end reached the window (%.1f ms "
        "after the window had handled it: result file, list, chart); the search took %.0f ms\n",
        treeReady - endWatch.at, treeReady - endHandled, endWatch.at);
    std::printf(
        "  peak of the search with the windows open against the first search: %ld MiB more "
        "(peaks %ld and %ld MiB)\n",
        (searchPeak2 - searchPeak1) / 1024, searchPeak2 / 1024, searchPeak1 / 1024);
    app.quit();
  });
  return app.exec();
}
