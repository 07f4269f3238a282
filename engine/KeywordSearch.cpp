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
#include "matcher/KeywordMatcher.h"
#include "searcher/KeywordPosts.h"
#include "sink/PartSink.h"
#include "sink/RunSink.h"

namespace logven::engine {

namespace {

constexpr std::size_t kPartQueue = std::size_t{1} << 20;  // output of one file waiting for its turn

// The selected files, searched by worker threads in list order, each into its own part.
class ParallelFiles {
 public:
  // dates: the run takes the dates of posts.
  ParallelFiles(const SearchRequest& request, const KeywordMatcher& matcher, const SearchOptions& options,
                unsigned threads, bool dates)
      : request_(request), matcher_(matcher), options_(options), threads_(threads) {
    partOf_.assign(request.entries.size(), 0);
    for (std::size_t i = 0; i < request.entries.size(); ++i)
      if (request.entries[i].selected) {
        partOf_[i] = order_.size();
        order_.push_back(i);
      }
    for (std::size_t k = 0; k < order_.size(); ++k)
      parts_.push_back(std::make_unique<PartSink>(options.partQueueBytes ? options.partQueueBytes : kPartQueue, stop_,
                                                  spares_, dates));
    capacity_ = WorkerWindow(options);
    for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
  }
  ~ParallelFiles() {
    Stop();
    for (auto& w : workers_) w.join();
  }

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
    KeywordPosts posts(request_, matcher_, capacity_, options_.windowMaxCapacity);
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
        auto inner = OpenEntry(options_, request_.entries[order_[k]]);
        if (!inner) {
          part.Opened(false);
          continue;
        }
        StoppableSource source(std::move(inner), stop_);
        if (!posts.Open(source)) {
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
  const KeywordMatcher& matcher_;
  const SearchOptions& options_;
  const unsigned threads_;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> order_;   // entry index of each selected file
  std::vector<std::size_t> partOf_;  // part index of each selected entry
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
    if (chunk.file) {
      sink.ResultFileRange(chunk.file, chunk.resultAt, chunk.resultBytes);
    } else {
      sink.ResultCrLfText(chunk.result);
    }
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

}  // namespace

RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out,
                            const SearchOptions& options) {
  RunSink sink(out, hooks);
  // In AND mode a keyword that holds a line end can never be found: no post passes, the files are
  // still read through.
  const KeywordMatcher probe(request.keywords);
  const KeywordMatcher matcher(request.matchAll && !probe.allUsable() ? std::vector<std::string>{} : request.keywords);
  const std::size_t selected = static_cast<std::size_t>(
      std::count_if(request.entries.begin(), request.entries.end(), [](const auto& e) { return e.selected; }));
  const unsigned threads = WorkerCount(options, selected);

  if (threads <= 1) {
    KeywordPosts posts(request, matcher, WorkerWindow(options), options.windowMaxCapacity);
    std::unique_ptr<ByteSource> source;
    return RunOverEntries(
        request, sink,
        [&](std::size_t i) {
          try {
            source = OpenEntry(options, request.entries[i]);
            return source && posts.Open(*source);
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
        });
  }

  ParallelFiles files(request, matcher, options, threads, sink.TakesDates());
  PartSink* part = nullptr;
  PartSink::Chunk chunk;
  const RunOutcome outcome = RunOverEntries(
      request, sink,
      [&](std::size_t i) {
        part = &files.PartOf(i);
        return part->WaitOpened();
      },
      [&](std::size_t, std::int64_t& count) { return Replay(*part, sink, chunk, count); });
  files.Stop();
  return outcome;
}

}  // namespace logven::engine
