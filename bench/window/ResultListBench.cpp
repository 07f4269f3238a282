// How the main window's result list copes with a search that reports a great many posts.
//   mainwin_result_list_bench [FILES] [POSTS_PER_FILE]     (default 100 x 10000 = 1,000,000 posts)
// Writes FILES NIFTY logs of POSTS_PER_FILE posts each (every post holds the keyword) into a
// temporary folder, runs the search from the window (offscreen, the editor not started) and
// prints the run time, when the first rows reached the list, the longest time the window went
// without handling its events, the rows in the list, the peak memory of the process, and how long
// the window then takes to close and go.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <fstream>

#include "BenchLogs.h"
#include "MainWindowUnderTest.h"
#include "TempHome.h"
#include "engine/KeywordSearch.h"
#include "engine/ResultFile.h"
#include "identity/ProgramIdentity.h"
#include "mainwin/ListFile.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/SearchJob.h"
#include "platform/FileSettingsStore.h"
#include "platform/Launcher.h"

namespace {

// CPU seconds and minor page faults of the process so far.
struct Usage {
  double user = 0, sys = 0;
  long faults = 0;
};
Usage usageNow() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return {static_cast<double>(ru.ru_utime.tv_sec) + static_cast<double>(ru.ru_utime.tv_usec) / 1e6,
          static_cast<double>(ru.ru_stime.tv_sec) + static_cast<double>(ru.ru_stime.tv_usec) / 1e6, ru.ru_minflt};
}
void printUsage(const char* what, const Usage& from, const Usage& to) {
  std::printf("%s: user %.3f s, system %.3f s, minor faults %ld\n", what, to.user - from.user, to.sys - from.sys,
              to.faults - from.faults);
}

// Bytes the system holds to write to the disk (dirty and under write-back), MiB.
long unwrittenMiB() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  long kib = 0, total = 0;
  std::string unit;
  while (meminfo >> name >> kib) {
    std::getline(meminfo, unit);
    if (name == "Dirty:" || name == "Writeback:") total += kib;
  }
  return total / 1024;
}

// Brings every log into the page cache and writes out what waits to be written, so that each side
// starts alike: the system here pages out file pages it has not seen used for a while, and the side
// measured second would otherwise read part of the logs from the disk.
void startAlike(const std::vector<std::string>& paths) {
  sync();
  std::vector<char> buffer(std::size_t{1} << 20);
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    }
  }
}

void writeLog(const std::string& path, int posts) {
  std::ofstream out(path, std::ios::binary);
  char header[96];
  for (int i = 0; i < posts; ++i) {
    std::snprintf(header, sizeof header, "%05d/01240 VEL00100  hiroshi    log no hozon\r\n", i % 100000);
    out << header << "(3)    98/01/23 12:34        hiroshi\r\n"
        << "search keyword line of the post\r\n\r\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  logven::testing::isolateHome();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const int files = argc > 1 ? std::atoi(argv[1]) : 100;
  const int posts = argc > 2 ? std::atoi(argv[2]) : 10000;

  const logven::bench::BenchLogs logs =
      logven::bench::RegisterBenchLogs(files, [&](const std::string& path, int) { writeLog(path, posts); });
  const logven::ProgramIdentity& identity = logs.identity;
  const std::string& appDir = identity.appDir();
  const std::vector<std::string>& paths = logs.paths;

  // The engine alone on the same files, with hooks that do nothing, writing the result file as the
  // window does: what the window adds is the rest. Each side starts with the logs in the page cache and
  // nothing waiting to be written to the disk (the logs just written, the other side's result file),
  // so that neither pays the system's write-back of the other's files.
  startAlike(paths);
  const long engineUnwritten = unwrittenMiB();
  qint64 engineMs = 0, engineSearchMs = 0;
  Usage engineFrom, engineTo;
  {
    logven::engine::SearchRequest request;
    request.keywords = {"SEARCH"};
    request.keywordText = "SEARCH";
    request.heading = "bench";
    for (const auto& p : paths) request.entries.push_back({p, true, {}});
    logven::engine::SearchHooks hooks;
    hooks.summaryLineAdded = [](std::string_view) {};
    QElapsedTimer t;
    engineFrom = usageNow();
    t.start();
    {
      logven::engine::SearchOutput out;
      logven::engine::RunKeywordSearch(request, hooks, out);
      engineSearchMs = t.elapsed();
      std::string error;
      logven::engine::WriteResultFile(appDir + "ENGINE$$.TXT", out.summary, out.result, "1.1",
                                      logven::engine::CurrentLocalTime(), &error);
    }  // the run's spools are let go here, as they are when the window's run ends
    engineMs = t.elapsed();
    engineTo = usageNow();
  }
  std::remove((appDir + "ENGINE$$.TXT").c_str());

  auto window = std::make_unique<logven::testing::MainWindowUnderTest>(identity);
  auto& w = *window;
  w.show();
  w.startUp();
  w.ColorBtn_ALL->click();
  w.Edit1->setText("search");

  // A 10 ms tick shows how long the window goes without handling events.
  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  QTimer tick;
  tick.setInterval(10);
  QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
  QElapsedTimer run;
  qint64 firstRows = -1;
  QObject::connect(w.ResultLines, &QAbstractItemModel::rowsInserted, [&] {
    if (firstRows < 0) firstRows = run.elapsed();
  });
  // The run's end is awaited in the event loop, as the window waits in the program: no polling that
  // would take the processor from the run. The job's end is handled by the window first (the result
  // file written), then here.
  QEventLoop untilFinished;
  const auto* job = w.findChild<logven::mainwin::SearchJob*>(QStringLiteral("SearchJob"));
  QObject::connect(job, &logven::mainwin::SearchJob::finished, &untilFinished, &QEventLoop::quit);
  // The last batch of lines reaches the window as the run ends; the result file is written after it.
  qint64 lastLines = -1;
  QObject::connect(job, &logven::mainwin::SearchJob::linesFound, &untilFinished, [&] { lastLines = run.elapsed(); });
  long windowUnwritten = 0;
  QTimer::singleShot(0, [&] {
    startAlike(paths);
    windowUnwritten = unwrittenMiB();
    sinceTick.start();
    tick.start();
    const Usage windowFrom = usageNow();
    run.start();
    w.ColorBtn1->click();  // the search runs apart; the window's events go on meanwhile
    QTimer::singleShot(600000, &untilFinished, [&] {
      std::printf("the search did not end within ten minutes\n");
      untilFinished.quit();
    });
    untilFinished.exec();
    const qint64 ms = run.elapsed();
    const Usage windowTo = usageNow();
    tick.stop();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("files %d, posts %lld, rows in the list %zu\n", files, static_cast<long long>(files) * posts,
                w.ResultLines->lineCount());
    std::printf("search from the window: %lld ms; longest time without window events: %lld ms\n",
                static_cast<long long>(ms), static_cast<long long>(longestGap));
    std::printf("the engine alone on the same files, result file included: %lld ms (window / engine %.2f)\n",
                static_cast<long long>(engineMs), static_cast<double>(ms) / static_cast<double>(engineMs));
    printUsage("work of the engine alone", engineFrom, engineTo);
    printUsage("work of the search from the window", windowFrom, windowTo);
    const double engineWork = engineTo.user - engineFrom.user + engineTo.sys - engineFrom.sys;
    const double windowWork = windowTo.user - windowFrom.user + windowTo.sys - windowFrom.sys;
    std::printf("processor time (user+sys), window / engine: %.2f\n", windowWork / engineWork);
    std::printf("engine alone: the search %lld ms, then the result file %lld ms\n",
                static_cast<long long>(engineSearchMs), static_cast<long long>(engineMs - engineSearchMs));
    std::printf("from the window: the last lines after %lld ms, then the result file and the rest %lld ms\n",
                static_cast<long long>(lastLines), static_cast<long long>(ms - lastLines));
    std::printf("waiting to be written to the disk at the start: engine %ld MiB, window %ld MiB\n", engineUnwritten,
                windowUnwritten);
    std::printf("first rows in the list after %lld ms\n", static_cast<long long>(firstRows));
    std::printf("last row shown: %d; peak RSS %ld MiB\n", w.ListBox_Title->currentIndex().row(), ru.ru_maxrss / 1024);
    QElapsedTimer closing;
    closing.start();
    w.close();
    window.reset();
    std::printf("closing the window: %lld ms\n", static_cast<long long>(closing.elapsed()));
    app.quit();
  });
  return app.exec();
}
