// The keyword search run: the matcher finds keywords, the searcher (KeywordPosts) cuts each selected
// file into posts, and the sinks write the summary and the result text. Several files are searched at
// once on worker threads; their output reaches the run's sink on the calling thread in file order, so
// the lines, the hooks, the break and the error line are those of a search of one file after another.
#include "KeywordSearch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "EntryRun.h"
#include "Workers.h"
#include "matcher/LogMatchers.h"
#include "searcher/KeywordPosts.h"
#include "searcher/LogSource.h"
#include "sink/PartSink.h"
#include "sink/RunSink.h"

namespace logven::engine {

namespace {

constexpr std::size_t kPartQueue = std::size_t{1} << 20;  // output of one file waiting for its turn

// A selected entry's log opened for the keyword search (UTF-8 and EUC-JP are read in place).
OpenedLog OpenKeywordLog(const SearchOptions& options, const RegisteredEntry& entry) {
  return OpenLog(OpenEntry(options, entry), options.converters, true);
}

// The selected files, searched by worker threads in list order, each into its own part. Archives
// are not among them: the run reads their members itself, one after another.
class ParallelFiles {
 public:
  // dates: the run takes the dates of posts.
  ParallelFiles(const SearchRequest& request, const LogMatchers& matchers, const SearchOptions& options,
                unsigned threads, bool dates)
      : request_(request), matchers_(matchers), options_(options), threads_(threads) {
    partOf_.assign(request.entries.size(), 0);
    for (std::size_t i = 0; i < request.entries.size(); ++i) {
      partOf_[i] = order_.size();  // for an archive: the part of the next file
      if (request.entries[i].selected && !options.archives.Holds(request.entries[i])) order_.push_back(i);
    }
    failures_.assign(order_.size(), OpenedLog::Failure::None);
    for (std::size_t k = 0; k < order_.size(); ++k)
      parts_.push_back(std::make_unique<PartSink>(options.partQueueBytes ? options.partQueueBytes : kPartQueue, stop_,
                                                  spares_, dates, options.logRangeBytes));
    capacity_ = WorkerWindow(options);
    for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
  }
  ~ParallelFiles() {
    Stop();
    for (auto& w : workers_) w.join();
  }

  // The run has come to an archive: the files after it may be searched ahead.
  void ReachArchive(std::size_t entry) { SetHead(partOf_[entry]); }
  // Why a file's part could not be opened (after its WaitOpened gave false).
  OpenedLog::Failure FailureOf(std::size_t entry) const { return failures_[partOf_[entry]]; }

  // The part of a selected entry, whose turn it now is.
  PartSink& PartOf(std::size_t entry) {
    const std::size_t k = partOf_[entry];
    parts_[k]->BecomeHead();
    SetHead(k);
    return *parts_[k];
  }
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_.store(true);
      turn_.notify_all();
    }
    for (auto& part : parts_) part->Wake();
  }

 private:
  void SetHead(std::size_t k) {
    std::lock_guard lock(mutex_);
    head_ = k;
    turn_.notify_all();
  }

  // Takes the next file; a worker stays at most one file per thread ahead of the run.
  bool Claim(std::size_t& k) {
    std::unique_lock lock(mutex_);
    turn_.wait(lock, [&] { return stop_.load() || next_ >= order_.size() || next_ < head_ + 2 * threads_; });
    if (stop_.load() || next_ >= order_.size()) return false;
    k = next_++;
    return true;
  }

  void Work() {
    KeywordPosts posts(request_, matchers_, options_.converters, capacity_, options_.windowMaxCapacity);
    std::size_t k = 0;
    // Only the file whose turn it is may grow its window past the usual size: memory stays bounded.
    posts.window().SetGrowthGate([&] {
      std::unique_lock lock(mutex_);
      turn_.wait(lock, [&] { return stop_.load() || head_ == k; });
      return !stop_.load();
    });
    while (Claim(k)) {
      PartSink& part = *parts_[k];
      bool opened = false;
      try {
        OpenedLog log = OpenKeywordLog(options_, request_.entries[order_[k]]);
        if (!log.source) {
          failures_[k] = log.failure;
          part.Opened(false);
          continue;
        }
        StoppableSource source(std::move(log.source), stop_);
        if (!posts.Open(source, log.encoding)) {
          part.Opened(false);
          continue;
        }
        part.Opened(true);
        opened = true;
        std::int64_t count = 0;
        const bool ok = posts.Search(part, count);
        posts.window().Close();
        part.Finish(ok, count);
      } catch (const std::bad_alloc&) {
        posts.window().Close();
        if (opened) {
          part.Finish(false, 0);
        } else {
          part.Opened(false);
        }
      }
    }
  }

  const SearchRequest& request_;
  const LogMatchers& matchers_;
  const SearchOptions& options_;
  const unsigned threads_;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> order_;            // entry index of each selected file
  std::vector<OpenedLog::Failure> failures_;  // by part
  std::vector<std::size_t> partOf_;           // part index of each selected entry
  std::vector<std::unique_ptr<PartSink>> parts_;
  std::atomic<bool> stop_{false};
  PartSink::Spares spares_;
  std::mutex mutex_;
  std::condition_variable turn_;
  std::size_t head_ = 0;  // the file whose output the run takes now
  std::size_t next_ = 0;  // the next file to claim
  std::vector<std::thread> workers_;
};

// Replays one part into the run's sink; false when its scan failed.
bool Replay(PartSink& part, RunSink& sink, PartSink::Chunk& chunk, std::int64_t& count) {
  const std::uint64_t base = sink.resultSize();
  while (part.Take(chunk)) {
    // The chunk's own text (in memory, or spilled to its file) with the ranges of logs between.
    const auto text = [&](std::size_t from, std::size_t to) {
      if (from == to) return;
      if (chunk.file) {
        sink.ResultFileRange(chunk.file, chunk.resultAt + from, to - from);
      } else {
        sink.ResultCrLfText(std::string_view(chunk.result).substr(from, to - from));
      }
    };
    std::size_t done = 0;
    for (const PartSink::Chunk::Range& r : chunk.ranges) {
      text(done, r.at);
      sink.ResultFileRange(r.file, r.offset, r.length);
      done = r.at;
    }
    text(done, chunk.file ? chunk.resultBytes : chunk.result.size());
    std::uint32_t from = 0;
    for (std::size_t i = 0; i < chunk.lineEnds.size(); ++i) {
      const std::uint64_t start = chunk.postStarts[i];
      sink.Summary(std::string_view(chunk.summary).substr(from, chunk.lineEnds[i] - from),
                   start == kNotAPost ? kNotAPost : base + start);
      from = chunk.lineEnds[i];
      // A post's date once, at its first line (the lines of a post stay in one chunk).
      if (!chunk.dates.empty() && start != kNotAPost && (i == 0 || chunk.postStarts[i - 1] != start))
        sink.PostDated(chunk.dates[i], base + start);
    }
  }
  count = part.count();
  return part.ok();
}

// The members of the selected archives, searched by the run itself, each a file of its own: the stop
// request is read between members.
class ArchiveRun {
 public:
  ArchiveRun(const SearchRequest& request, const LogMatchers& matchers, const SearchOptions& options, RunSink& sink,
             RunOutcome& outcome)
      : request_(request), matchers_(matchers), options_(options), sink_(sink), outcome_(outcome) {}

  bool Holds(std::size_t entry) const { return options_.archives.Holds(request_.entries[entry]); }

  RunEnd Search(std::size_t entry, FileLines& lines) {
    if (!posts_)
      posts_ = std::make_unique<KeywordPosts>(request_, matchers_, options_.converters, WorkerWindow(options_),
                                              options_.windowMaxCapacity);
    const auto members = options_.archives.open(request_.entries[entry]);
    bool first = true;
    while (members->Next()) {
      if (!first && sink_.BreakAfterEntry()) return RunEnd::Break;
      first = false;
      OpenedLog log;
      try {
        log = OpenLog(members->Open(), options_.converters, true);
      } catch (const std::bad_alloc&) {
        return Stopped(members->messageName(), "メモリーが足りません");
      }
      if (!log.source) {
        const std::string why =
            log.failure == OpenedLog::Failure::Read ? members->why() : OpenedLogFailureText(log.failure);
        return Stopped(members->messageName(), why);
      }
      if (!posts_->Open(*log.source, log.encoding)) return Stopped(members->messageName(), members->why());
      lines.OpenFile(members->shownName());
      std::int64_t count = 0;
      bool ok = false;
      try {
        ok = posts_->Search(sink_, count);
      } catch (const std::bad_alloc&) {
      }
      posts_->window().Close();
      if (!ok) {
        const std::string why = members->why();
        return Stopped(members->messageName(), why.empty() ? std::string(kRunLimitsText) : why);
      }
      lines.CloseFile(count);
    }
    if (!members->why().empty()) return Stopped(members->messageName(), members->why());
    return RunEnd::Finished;
  }

 private:
  RunEnd Stopped(std::string where, std::string why) {
    outcome_.whereStopped = std::move(where);
    outcome_.whyStopped = std::move(why);
    return RunEnd::Error;
  }

  const SearchRequest& request_;
  const LogMatchers& matchers_;
  const SearchOptions& options_;
  RunSink& sink_;
  RunOutcome& outcome_;
  std::unique_ptr<KeywordPosts> posts_;
};

// Where and why a file could not be opened, when the engine found it.
void NoteOpenFailure(RunOutcome& outcome, const RegisteredEntry& entry, OpenedLog::Failure failure) {
  const std::string why = OpenedLogFailureText(failure);
  if (why.empty()) return;
  outcome.whereStopped = entry.path;
  outcome.whyStopped = why;
}

}  // namespace

RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out,
                            const SearchOptions& options) {
  RunSink sink(out, hooks, options.logRangeBytes);
  const LogMatchers matchers(request.keywords, request.matchAll, options.converters);
  std::size_t files = 0;
  for (const auto& e : request.entries)
    if (e.selected && !options.archives.Holds(e)) ++files;
  const unsigned threads = WorkerCount(options, files);
  RunOutcome found;  // where and why the engine stopped the run
  ArchiveRun archives(request, matchers, options, sink, found);

  RunOutcome outcome;
  if (threads <= 1) {
    KeywordPosts posts(request, matchers, options.converters, WorkerWindow(options), options.windowMaxCapacity);
    std::unique_ptr<ByteSource> source;
    outcome = RunOverEntries(
        request, sink,
        [&](std::size_t i) {
          try {
            OpenedLog log = OpenKeywordLog(options, request.entries[i]);
            source = std::move(log.source);
            if (!source) NoteOpenFailure(found, request.entries[i], log.failure);
            return source && posts.Open(*source, log.encoding);
          } catch (const std::bad_alloc&) {
            return false;
          }
        },
        [&](std::size_t, std::int64_t& count) {
          bool ok = false;
          try {
            ok = posts.Search(sink, count);
          } catch (const std::bad_alloc&) {
          }
          posts.window().Close();
          source.reset();
          return ok;
        },
        [&](std::size_t i, FileLines& lines) -> std::optional<RunEnd> {
          if (!archives.Holds(i)) return std::nullopt;
          return archives.Search(i, lines);
        });
  } else {
    ParallelFiles parallel(request, matchers, options, threads, sink.TakesDates());
    PartSink* part = nullptr;
    PartSink::Chunk chunk;
    outcome = RunOverEntries(
        request, sink,
        [&](std::size_t i) {
          part = &parallel.PartOf(i);
          if (part->WaitOpened()) return true;
          NoteOpenFailure(found, request.entries[i], parallel.FailureOf(i));
          return false;
        },
        [&](std::size_t, std::int64_t& count) { return Replay(*part, sink, chunk, count); },
        [&](std::size_t i, FileLines& lines) -> std::optional<RunEnd> {
          if (!archives.Holds(i)) return std::nullopt;
          parallel.ReachArchive(i);
          return archives.Search(i, lines);
        });
    parallel.Stop();
  }
  if (outcome.end == RunEnd::Error) {
    outcome.whereStopped = std::move(found.whereStopped);
    outcome.whyStopped = std::move(found.whyStopped);
  }
  return outcome;
}

}  // namespace logven::engine
