#pragma once
// What the runs that search several files at once share: how many workers, the window each gets, and
// how an entry's bytes are opened.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <thread>

#include "RunTypes.h"
#include "searcher/ByteSource.h"

namespace logven::engine {

// The usual window of each worker: small enough that the bytes just read are still in the processor's
// cache when they are scanned (windows of 1 MiB searched 1.3 to 1.7 times faster than 8 or 16 MiB),
// and small enough that the workers' windows and the one that may grow for a long line keep memory
// bounded.
inline constexpr std::size_t kWorkerWindow = std::size_t{1} << 20;

inline std::unique_ptr<ByteSource> OpenEntry(const SearchOptions& options, const RegisteredEntry& entry) {
  return options.openSource ? options.openSource(entry) : OpenFileSource(entry.path);
}

// Workers for `files` files: the option, else one for each core, at most kMaxSearchThreads.
inline unsigned WorkerCount(const SearchOptions& options, std::size_t files) {
  unsigned threads = options.threads;
  if (threads == 0) threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), kMaxSearchThreads);
  return static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(files, 1)));
}

// The usual window of each worker.
inline std::size_t WorkerWindow(const SearchOptions& options) {
  return options.windowCapacity ? options.windowCapacity : kWorkerWindow;
}

}  // namespace logven::engine
