#pragma once
// What the runs that search several files at once share: how many workers, the window each gets, and
// how an entry's bytes are opened.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <thread>

#include "KeywordSearch.h"
#include "searcher/ByteSource.h"

namespace logven::engine {

// The window of a run of one file after another.
inline constexpr std::size_t kSingleWindow = std::size_t{16} << 20;
// The usual windows of all workers of a run together: with the one that may grow for a long line,
// memory stays bounded.
inline constexpr std::size_t kWindowsInAll = std::size_t{16} << 20;

inline std::unique_ptr<ByteSource> OpenEntry(const SearchOptions& options, const RegisteredEntry& entry) {
  return options.openSource ? options.openSource(entry) : OpenFileSource(entry.path);
}

// Workers for `files` files: the option, else one for each core, at most kMaxSearchThreads.
inline unsigned WorkerCount(const SearchOptions& options, std::size_t files) {
  unsigned threads = options.threads;
  if (threads == 0) threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMaxSearchThreads);
  return static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(files, 1)));
}

// The usual window of each of `threads` workers.
inline std::size_t WorkerWindow(const SearchOptions& options, unsigned threads) {
  if (options.windowCapacity) return options.windowCapacity;
  return threads <= 1 ? kSingleWindow : std::max(kWindowsInAll / threads, std::size_t{1} << 20);
}

}  // namespace logven::engine
