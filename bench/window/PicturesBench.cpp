// How soon "グラフ" and the thread tree are ready after a search that reported a great many posts, what
// noting the threads costs the search, and the memory they take.
//   mainwin_pictures_bench [FILES] [POSTS_PER_FILE] [plain|noting [KEYWORD]]   (default 20 x 100000 posts)
// With plain or noting it runs the engine's search once that way and ends (for counters such as perf
// stat's, which the load of the machine does not move).
//   mainwin_pictures_bench --engine plain|noting KEYWORDS FILE...
// runs the engine's search once over the given NIFTY logs (KEYWORDS in UTF-8, joined by ","), such as
// bench/run.sh's set.
//   mainwin_pictures_bench --headers FILE...
// reads the headers of the given NIFTY logs as a tree asked for after a search does, three times, and
// says how long the read and the building of the threads took.
// Writes FILES NIFTY logs (one RNo each, threads of 40 posts, dates over sixteen years; every post
// holds the keyword) into a temporary folder, then:
//   0. runs the keyword search of the engine alone, three times each without and with what the window's
//      search notes for the tree (the headers from the bytes it reads, the reported posts' first lines:
//      ThreadNoting) and the threads then built (as they are at the search's end for a tree on the
//      screen, or when the tree is asked for): CPU time, wall time, the time of the build, and the
//      peak memory of each beyond what the process held before;
//   1. from the main window (offscreen, no display started) searches with both windows closed, then
//      opens them: the time from each item to its window being ready (the headers are read from the
//      logs and the threads built then, apart from the window);
//   2. searches again with both windows open: the time from the search's end reaching the window to
//      the tree being ready, and to it being painted.
// Memory is the resident set of the process (VmRSS, and VmHWM reset through /proc/self/clear_refs).
#include <malloc.h>
#include <sys/resource.h>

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
#include "engine/KeywordSearch.h"
#include "identity/ProgramIdentity.h"
#include "mainwin/ListFile.h"
#include "mainwin/MonthChart.h"
#include "mainwin/MonthChartWindow.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ThreadNoting.h"
#include "mainwin/ThreadTreeModel.h"
#include "mainwin/ThreadTreeWindow.h"
#include "platform/Launcher.h"
#include "shiftjis/ShiftJisQString.h"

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

double cpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto of = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return of(use.ru_utime) + of(use.ru_stime);
}

// The keyword search of the engine over the logs, with the window's noting for the tree or without.
void EngineSearch(const std::vector<std::string>& paths, bool noting, const std::string& keyword = "search") {
  const std::string keywords = logven::shiftjis::EncodeShiftJis(QString::fromStdString(keyword)).bytes;
  std::vector<logven::engine::RegisteredEntry> entries;
  for (const std::string& path : paths) entries.push_back({path, true, ""});
  const auto prepared =
      logven::engine::PrepareKeywordSearch({logven::engine::HostLayout::Nifty, keywords, ',', false, entries, false});
  if (!prepared.ok) return;
  malloc_trim(0);
  const long before = statusKiB("VmRSS");
  resetPeak();
  const double cpu0 = cpuMs();
  QElapsedTimer wall;
  wall.start();
  logven::mainwin::ThreadNoting threads(prepared.request.entries, false, true);
  logven::engine::SearchHooks hooks;
  std::size_t lines = 0;
  hooks.summaryLineAddedAt = [&](std::string_view line, std::uint64_t postStart) {
    ++lines;
    if (noting) threads.Line(line, postStart);
  };
  hooks.postDated = [](std::optional<logven::engine::PostDate>, std::uint64_t) {};
  logven::engine::SearchOptions options;
  if (noting)
    options.openSource =
        threads.Noting([](const logven::engine::RegisteredEntry& e) { return logven::engine::OpenFileSource(e.path); });
  logven::engine::SearchOutput out;
  const auto outcome = logven::engine::RunKeywordSearch(prepared.request, hooks, out, options);
  const double searched = ms(wall);
  std::shared_ptr<logven::mainwin::PostForest> forest;
  if (noting) {
    if (auto notes = threads.Notes()) forest = notes->Build();
  }
  const double built = ms(wall) - searched;
  const double cpu = cpuMs() - cpu0;
  std::printf(
      "  %-7s posts %lld: wall %.0f ms (search %.0f, threads built %.0f), cpu %.0f ms, peak %ld MiB beyond "
      "the %ld MiB before%s\n",
      noting ? "noting" : "plain", static_cast<long long>(outcome.total), searched + built, searched, built, cpu,
      (statusKiB("VmHWM") - before) / 1024, before / 1024,
      forest ? (", " + std::to_string(forest->nodeCount()) + " posts in " + std::to_string(forest->topCount()) +
                " threads")
                   .c_str()
             : "");
}

// The headers of the given logs read as for a tree asked for after a search, and the threads built, every
// post reported.
void ReadLater(const std::vector<std::string>& paths) {
  std::vector<logven::engine::RegisteredEntry> entries;
  for (const std::string& path : paths) entries.push_back({path, true, ""});
  std::vector<logven::mainwin::PostForest::Reported> every;
  for (const std::uint32_t key : logven::engine::ReadThreadHeaders(entries).lineKeys)
    every.push_back({static_cast<std::uint32_t>(every.size()), key});
  for (int round = 0; round < 3; ++round) {
    logven::mainwin::ThreadNotes notes;
    notes.entries = entries;
    notes.reported = every;
    const double cpu0 = cpuMs();
    QElapsedTimer wall;
    wall.start();
    const auto forest = notes.Build();
    std::printf("  headers read and threads built: wall %.0f ms, cpu %.0f ms, %zu posts in %zu threads\n", ms(wall),
                cpuMs() - cpu0, forest ? forest->nodeCount() : 0, forest ? forest->topCount() : 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  logven::testing::isolateHome();
  if (argc > 2 && std::string(argv[1]) == "--headers") {
    ReadLater(std::vector<std::string>(argv + 2, argv + argc));
    return 0;
  }
  if (argc > 3 && std::string(argv[1]) == "--engine") {
    EngineSearch(std::vector<std::string>(argv + 4, argv + argc), std::string(argv[2]) == "noting", argv[3]);
    return 0;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const int files = argc > 1 ? std::atoi(argv[1]) : 20;
  const int posts = argc > 2 ? std::atoi(argv[2]) : 100000;

  const logven::bench::BenchLogs logs =
      logven::bench::RegisterBenchLogs(files, [&](const std::string& path, int f) { writeLog(path, f + 1, posts); });
  const logven::ProgramIdentity& identity = logs.identity;

  if (argc > 3) {
    EngineSearch(logs.paths, std::string(argv[3]) == "noting", argc > 4 ? argv[4] : "search");
    return 0;
  }
  std::printf("0. the engine's keyword search alone, without and with the noting for the tree (load %s)\n", [] {
    std::ifstream load("/proc/loadavg");
    static std::string text;
    std::getline(load, text);
    return text.c_str();
  }());
  for (int round = 0; round < 3; ++round) {
    EngineSearch(logs.paths, false);
    EngineSearch(logs.paths, true);
  }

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

    // 1. Both windows closed during the search, opened after it.
    malloc_trim(0);
    const long beforeKiB = statusKiB("VmRSS");
    resetPeak();
    search();
    QCoreApplication::processEvents();
    const long searchPeak = statusKiB("VmHWM");
    std::printf("1. files %d, posts %lld, rows in the result list %zu\n", files, static_cast<long long>(files) * posts,
                w.ResultLines->lineCount());
    QElapsedTimer asked;
    asked.start();
    w.MGRAPH->trigger();
    auto* chart = w.findChild<logven::mainwin::MonthChartWindow*>(QStringLiteral("MonthChartWindow"));
    chart->repaint();
    const double chartMs = ms(asked);
    // The tree window does not exist before its first use: its ready signal is caught by the first
    // window of the application that shows up.
    bool treeReady = false;
    double treeMs = 0;
    asked.restart();
    w.MTREE->trigger();
    // Asked for after the search, the threads are built apart from the window, which opens when they are in.
    logven::mainwin::ThreadTreeWindow* tree = nullptr;
    while (!(tree = w.findChild<logven::mainwin::ThreadTreeWindow*>(QStringLiteral("ThreadTreeWindow"))) ||
           !tree->isVisible())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    treeReady = tree->model()->forest() != nullptr;
    tree->repaint();
    treeMs = ms(asked);
    tree->view()->expand(tree->model()->index(0, 0));
    tree->repaint();
    QCoreApplication::processEvents();
    std::printf(
        "   asked after the search: chart drawn %.1f ms after its item; tree %s and painted %.1f ms after its "
        "item\n",
        chartMs, treeReady ? "shown" : "NOT shown", treeMs);
    std::printf("   threads %d, months %zu; the tree's arrays: %zu posts, %.1f MiB\n", tree->model()->rowCount(),
                chart->findChild<logven::mainwin::MonthChart*>(QStringLiteral("MonthChart"))->months().size(),
                tree->model()->forest()->nodeCount(),
                static_cast<double>(tree->model()->forest()->nodeCount() * 20) / 1048576.0);
    std::printf("   the window's search: peak %ld MiB beyond the %ld MiB before it; held after it %ld MiB\n",
                (searchPeak - beforeKiB) / 1024, beforeKiB / 1024, (statusKiB("VmRSS") - beforeKiB) / 1024);

    // 2. Both windows open during the search: the tree shows the threads built as the search ended.
    // The job's end reaches the window as a queued call to the job: its arrival is the search's end.
    struct EndWatch : QObject {
      QObject* job = nullptr;
      QObject* treeView = nullptr;
      QElapsedTimer* clock = nullptr;
      double at = 0, painted = 0;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == job && event->type() == QEvent::MetaCall) at = ms(*clock);
        if (at > 0 && painted == 0 && watched == treeView && event->type() == QEvent::Paint) painted = ms(*clock);
        return false;
      }
    } endWatch;
    QElapsedTimer whole;
    auto* job = w.findChild<logven::mainwin::SearchJob*>(QStringLiteral("SearchJob"));
    endWatch.job = job;
    endWatch.treeView = tree->view()->viewport();
    endWatch.clock = &whole;
    app.installEventFilter(&endWatch);
    double endHandled = 0, readyAt = 0;
    const auto c1 = QObject::connect(job, &logven::mainwin::SearchJob::finished, [&] { endHandled = ms(whole); });
    const auto c2 = QObject::connect(tree, &logven::mainwin::ThreadTreeWindow::ready, [&] { readyAt = ms(whole); });
    resetPeak();
    whole.start();
    search();
    QCoreApplication::processEvents();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    app.removeEventFilter(&endWatch);
    std::printf(
        "2. open during the search: tree ready %.1f ms and painted %.1f ms after the search's end reached the "
        "window; the window's end handling (result file, list, chart) ended %.1f ms after it; the search took "
        "%.0f ms\n",
        readyAt - endWatch.at, endWatch.painted - endWatch.at, endHandled - endWatch.at, endWatch.at);
    std::printf("   the window's search: peak %ld MiB beyond the %ld MiB before the first search\n",
                (statusKiB("VmHWM") - beforeKiB) / 1024, beforeKiB / 1024);
    app.quit();
  });
  return app.exec();
}
