#include "mainwin/ThreadNoting.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <filesystem>
#include <new>
#include <system_error>

#include "engine/RunTypes.h"
#include "engine/ThreadHeaders.h"

namespace logven::mainwin {

namespace {
// Building the threads takes and lets go of large arrays on the search's own heap, which the C library
// keeps unless asked to give it back.
void GiveBackFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
}  // namespace

bool HasNiftyHeaders(engine::HostLayout layout, bool threadTree) {
  return threadTree || layout == engine::HostLayout::Nifty || layout == engine::HostLayout::NiftyTitles;
}

ThreadNoting::ThreadNoting(const std::vector<engine::RegisteredEntry>& entries, bool threadTree, bool noteHeaders)
    : entries_(entries), threadTree_(threadTree), readLater_(threadTree || !noteHeaders), scans_(entries.size()),
      lastStart_(engine::kNotAPost) {}

ThreadNoting::~ThreadNoting() = default;

ReadWatch::Opener ThreadNoting::Noting(ReadWatch::Opener open) {
  if (readLater_) return open;
  return [this, open = std::move(open)](const engine::RegisteredEntry& entry) -> std::unique_ptr<engine::ByteSource> {
    auto source = open(entry);
    const auto index = static_cast<std::size_t>(&entry - entries_.data());
    if (index >= entries_.size()) return source;
    const std::lock_guard lock(mutex_);
    if (!source || failed_) {
      Done(index);
      return source;
    }
    scans_[index] = {std::make_unique<engine::HeaderScan>(), false};  // a file read again is noted again
    return std::make_unique<engine::HeaderNotingSource>(std::move(source), *scans_[index].scan, [this, index] {
      const std::lock_guard closed(mutex_);
      Done(index);
    });
  };
}

void ThreadNoting::Done(std::size_t index) {
  scans_[index].done = true;
  if (failed_) {
    scans_[index].scan.reset();  // its source is done with it
    return;
  }
  try {
    JoinDone(false);
  } catch (const std::bad_alloc&) {
    Fail();
  }
}

void ThreadNoting::Fail() {
  failed_ = true;  // no tree rather than no search; a scan goes once its source is done with it
  headers_ = {};
}

void ThreadNoting::JoinDone(bool all) {
  for (; joined_ < entries_.size(); ++joined_) {
    if (!entries_[joined_].selected) continue;
    Scan& s = scans_[joined_];
    if (!all && !s.done) return;  // an entry the search has not finished (or a member of an archive)
    const auto fileIndex = static_cast<std::uint32_t>(headers_.paths.size());
    headers_.paths.push_back(entries_[joined_].path);
    if (!s.scan) continue;
    if (s.scan->gaveUp()) throw std::bad_alloc();
    // Room for what the files still to come hold, at the rate of those so far, so that the arrays are
    // seldom copied as they grow.
    const std::size_t adding = s.scan->headers().size(), need = headers_.size() + adding;
    if (need > headers_.places.capacity()) {
      const std::size_t left = entries_.size() - joined_;
      notes_.Reserve(need + need / (joined_ + 1) * left + need / 8);
    }
    notes_.Append(fileIndex, std::move(s.scan->headers()));
    s.scan.reset();
  }
}

void ThreadNoting::Line(std::string_view line, std::uint64_t postStart) {
  const std::uint32_t row = rows_++;
  // A thread-tree search shows both header lines of a post, the first of them first.
  if (postStart == engine::kNotAPost || postStart == lastStart_ || failed_) return;
  lastStart_ = postStart;
  if (reported_.size() >= kMostReported) {  // no tree for so large a result: its memory goes back now
    const std::lock_guard lock(mutex_);
    Fail();
    reported_ = {};
    return;
  }
  try {
    reported_.push_back({row, engine::HeaderLineKey(line)});
  } catch (const std::bad_alloc&) {
    const std::lock_guard lock(mutex_);
    Fail();
    reported_ = {};
  }
}

std::unique_ptr<ThreadNotes> ThreadNoting::Notes() {
  if (reported_.empty() || failed_) return nullptr;
  try {
    auto notes = std::make_unique<ThreadNotes>();
    notes->entries = entries_;
    notes->inFileOrder = !threadTree_;  // a thread-tree search reports in the order of its threads
    if (!readLater_) {
      const std::lock_guard lock(mutex_);
      JoinDone(true);
      notes->headers = std::move(headers_);
      notes->noted = true;
    }
    notes->reported = std::move(reported_);
    return notes;
  } catch (const std::bad_alloc&) {
    Fail();
    return nullptr;
  }
}

std::shared_ptr<PostForest> ThreadNotes::Build(engine::StopToken stop) {
  try {
    std::shared_ptr<PostForest> forest;
    if (noted) forest = std::make_shared<PostForest>(std::move(headers), reported, inFileOrder);
    if (!forest || forest->placedCount() != reported.size()) {
      // Not through a run's watch: its errors are the run's. A pipe's bytes went to the search (and a
      // read of it would wait for a writer): only regular files are read again.
      for (engine::RegisteredEntry& entry : entries) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(entry.path, error)) entry.selected = false;
      }
      forest = nullptr;  // its arrays go before the headers are read again
      forest = std::make_shared<PostForest>(engine::ReadThreadHeaders(entries, reading, stop), reported, inFileOrder);
    }
    reported = {};
    GiveBackFreeMemory();
    return forest;
  } catch (const std::bad_alloc&) {
    return nullptr;  // no tree rather than no window
  }
}

}  // namespace logven::mainwin
