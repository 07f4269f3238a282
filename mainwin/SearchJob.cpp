#include "mainwin/SearchJob.h"

#include <QThread>
#include <chrono>
#include <ctime>
#include <new>
#include <utility>

#include "archive/LogConverters.h"
#include "mainwin/ThreadNoting.h"
#ifdef LOGVEN_ARCHIVES
#include "archive/ArchiveMembers.h"
#endif

namespace logven::mainwin {

namespace {

// The system's coarse monotonic clock: a few milliseconds of resolution, ample for batches a tenth of a
// second apart, and read in a third of the time of the steady clock. It is read for every line found.
struct CoarseClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<CoarseClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
  }
};

// Gathers the lines the run reports and sends them on as a batch at most every kBatchMs. A run can
// report millions of lines a second on the thread that also takes the workers' output in file order,
// and the workers wait when that thread falls behind: a line costs a copy and a look at a cheap clock,
// and a new batch starts with room for as many lines as the last one took, rather than growing to it
// by copies.
class LineBatches {
 public:
  explicit LineBatches(SearchJob& job) : job_(job) {}

  void Add(std::string_view line, std::uint64_t postStart) {
    batch_->bytes += line;
    batch_->ends.push_back(batch_->bytes.size());
    batch_->postStarts.push_back(postStart);
    SendIfDue();
  }
  void SendIfDue() {
    if (Clock::now() - sent_ >= std::chrono::milliseconds(SearchJob::kBatchMs)) Send();
  }
  void Send() {
    sent_ = Clock::now();
    if (batch_->ends.empty()) return;
    const std::size_t bytes = batch_->bytes.size(), lines = batch_->ends.size();
    emit job_.linesFound(std::move(batch_));
    batch_ = std::make_shared<FoundLines>();
    batch_->bytes.reserve(bytes);
    batch_->ends.reserve(lines);
    batch_->postStarts.reserve(lines);
  }

 private:
  using Clock = CoarseClock;
  SearchJob& job_;
  std::shared_ptr<FoundLines> batch_ = std::make_shared<FoundLines>();
  Clock::time_point sent_ = Clock::now();
};

}  // namespace

SearchJob::SearchJob(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("SearchJob"));
  qRegisterMetaType<std::shared_ptr<const FoundLines>>();
  qRegisterMetaType<std::shared_ptr<SearchRun>>();
}

SearchJob::~SearchJob() {
  if (!thread_) return;
  stop_->RequestStop();
  thread_->wait();
  delete thread_;
}

void SearchJob::Start(std::unique_ptr<SearchRun> run) {
  if (thread_) return;
  run_ = std::move(run);
  stop_ = std::make_unique<engine::StopSource>();
  SearchRun& r = *run_;
  thread_ = QThread::create([this, &r, stop = stop_->Token()] { Work(r, stop); });
  // The thread's end is taken on the window's thread, after every batch it sent.
  connect(thread_, &QThread::finished, this, &SearchJob::ThreadEnded, Qt::QueuedConnection);
  thread_->start();
}

void SearchJob::RequestStop() {
  if (thread_) stop_->RequestStop();
}

void SearchJob::Work(SearchRun& run, engine::StopToken stop) {
  LineBatches batches(*this);
  std::unique_ptr<ThreadNoting> threads;
  if (HasNiftyHeaders(run.keywords.layout, run.threadTree))
    threads = std::make_unique<ThreadNoting>(run.threadTree ? run.tree.entries : run.keywords.entries, run.threadTree,
                                             run.buildThreads);
  engine::SearchHooks hooks;
  hooks.summaryLineAddedAt = [&](std::string_view line, std::uint64_t postStart) {
    if (threads) threads->Line(line, postStart);
    batches.Add(line, postStart);
  };
  hooks.entryDone = [&] {
    ++run.entriesDone;
    batches.SendIfDue();
  };
  hooks.postDated = [&](std::optional<engine::PostDate> date, std::uint64_t postStart) {
    run.months.Add(date, postStart);
  };
  hooks.stop = stop;
  engine::SearchOptions options;
  options.openSource = threads ? threads->Noting(run.reads.Opens()) : run.reads.Opens();
  options.converters = archive::LogConverters();
#ifdef LOGVEN_ARCHIVES
  options.archives = archive::Access();
#endif
  try {
    if (run.threadTree) {
      run.treeOutcome = engine::RunThreadSearch(run.tree, hooks, run.out, options);
    } else {
      run.keywordOutcome = engine::RunKeywordSearch(run.keywords, hooks, run.out, options);
    }
  } catch (const std::bad_alloc&) {
    // Out of memory outside a file's scan: the run ends as a failed one, with what it has.
    run.keywordOutcome.end = engine::RunEnd::Error;
    run.treeOutcome.ran = true;
    run.treeOutcome.end = engine::RunEnd::Error;
  }
  batches.Send();
  if (threads) {
    run.threadNotes = threads->Notes();
    if (run.threadNotes) {
      run.threadNotes->reading.converters = options.converters;
      run.threadNotes->reading.archives = options.archives;
    }
    // A tree on the screen is ready when the window learns that the run ended.
    if (run.threadNotes && run.buildThreads) run.threads = std::exchange(run.threadNotes, nullptr)->Build(stop);
  }
}

void SearchJob::ThreadEnded() {
  if (!thread_) return;
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  stop_.reset();
  emit finished(std::move(run_));
}

}  // namespace logven::mainwin
