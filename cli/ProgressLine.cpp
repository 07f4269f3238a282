/*
 * Runs a background thread, only when standard error is a terminal, that waits one second and then
 * redraws the file and post counts every half second. The destructor stops it and wipes the line.
 * The counters are atomics, so the search's threads can bump them while the drawing thread reads
 * them.
 */
#include "ProgressLine.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace logven::cli {

ProgressLine::ProgressLine(std::size_t files) : files_(files), enabled_(::isatty(STDERR_FILENO) == 1) {
  if (enabled_) thread_ = std::thread([this] { Loop(); });
}

// stopping_ is set under the lock before the notify, so the waiting thread cannot miss it. join
// comes before the wipe, so no redraw can land after it.
ProgressLine::~ProgressLine() {
  if (!enabled_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  thread_.join();
  if (shown_) std::fputs("\r\033[K", stderr);
}

void ProgressLine::Loop() {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  std::unique_lock lock(mutex_);
  // A run shorter than a second returns here without drawing, so shown_ stays false and the
  // destructor wipes nothing.
  if (stop_.wait_for(lock, seconds(1), [this] { return stopping_; })) return;
  do {
    const double elapsed = duration<double>(steady_clock::now() - start).count();
    std::fprintf(stderr, "\r\033[Klogven-cli: %zu/%zu files, %lld found, %.0f s", filesDone_.load(), files_,
                 static_cast<long long>(posts_.load()), elapsed);
    std::fflush(stderr);
    shown_ = true;
  } while (!stop_.wait_for(lock, milliseconds(500), [this] { return stopping_; }));
}

}  // namespace logven::cli
