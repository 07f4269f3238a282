#pragma once
// What a search of NIFTY posts notes for the thread tree while it runs: the first line of each reported
// post, and, while the tree is on the screen, every header of each file the keyword search reads, from
// the bytes the search takes anyway (engine::HeaderScan: no second read of the file), so that the tree
// is ready when the search ends. A file's headers join the others as soon as the files before it are
// done, so that little is left to do at the end. Noting every header costs the search more than the
// search itself where the keywords are rare, so without a tree on the screen the headers are read when
// the tree is asked for, as after a thread-tree search, which reads its files in several passes
// (engine::ReadThreadHeaders, a file a core). An archive's members and logs in other encodings are
// read then too: the bytes the search takes are not their Shift-JIS text. The threads are built on the
// search's thread as it ends (PostForest).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/HeaderScan.h"
#include "engine/HostLayout.h"
#include "engine/SearchRequest.h"
#include "engine/StopToken.h"
#include "mainwin/PostForest.h"
#include "mainwin/ReadWatch.h"

namespace logven::mainwin {

// The layouts whose posts begin at NIFTY headers, which the thread tree links.
bool HasNiftyHeaders(engine::HostLayout layout, bool threadTree);

// What a run noted for its threads, not linked yet: built when the tree is asked for (Build).
struct ThreadNotes {
  engine::ThreadHeaders headers;  // as the search read them, when noted
  bool noted = false;
  std::vector<PostForest::Reported> reported;
  bool inFileOrder = true;
  // The run's entries, and how they are read (converters, archives): the headers are read from them
  // when they were not noted, or when the noted ones miss a reported post (a member of an archive or a
  // converted log, whose text the search's own bytes do not show).
  std::vector<engine::RegisteredEntry> entries;
  engine::SearchOptions reading;

  // The threads, the reported posts marked (none when memory runs out).
  std::shared_ptr<PostForest> Build(engine::StopToken stop = {});
};

class ThreadNoting {
 public:
  // A search that reports more posts than this has no tree: its threads would hold hundreds of MiB
  // (the result list itself keeps its lines in a file).
  static constexpr std::size_t kMostReported = 4'000'000;

  // entries: the run's own (the opener is called with them); threadTree: a thread-tree search;
  // noteHeaders: the headers are noted as the search reads (else they are read when the tree is built).
  ThreadNoting(const std::vector<engine::RegisteredEntry>& entries, bool threadTree, bool noteHeaders);
  ~ThreadNoting();

  // The run's way to open its entries: open's sources, the headers of their bytes noted.
  ReadWatch::Opener Noting(ReadWatch::Opener open);
  // A line of the run's summary (SearchHooks::summaryLineAddedAt), in order: the run's lines are the
  // result list's rows from 0.
  void Line(std::string_view line, std::uint64_t postStart);
  // What the run noted, once it has ended; none when it reported none.
  std::unique_ptr<ThreadNotes> Notes();

 private:
  // The files done, in list order, join the headers (under mutex_).
  void JoinDone(bool all);
  // The search is done with an entry (under mutex_).
  void Done(std::size_t index);
  // Memory ran out: nothing more is noted, and the run has no threads (under mutex_).
  void Fail();

  const std::vector<engine::RegisteredEntry>& entries_;
  const bool threadTree_;
  const bool readLater_;  // the headers are read when the tree is built
  std::mutex mutex_;
  struct Scan {
    std::unique_ptr<engine::HeaderScan> scan;  // while the search reads the entry
    bool done = false;                         // the search is done with it
  };
  std::vector<Scan> scans_;  // by entry
  std::size_t joined_ = 0;   // the entries before it have joined headers_
  engine::ThreadHeaders headers_;
  engine::ThreadHeaderNotes notes_{headers_};
  std::vector<PostForest::Reported> reported_;
  std::atomic<bool> failed_{false};
  std::uint32_t rows_ = 0;
  std::uint64_t lastStart_;
};

}  // namespace logven::mainwin
