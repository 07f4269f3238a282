#pragma once
// A pass over files whose results the run takes in file order: worker threads search the files at
// once, each with a window of its own, at most two files per worker ahead of the run; the run may stop
// at any file. With one worker the run does the work itself, file by file as it takes them.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "searcher/ByteWindow.h"

namespace logven::engine {

template <class Result>
class FilePass {
 public:
  // job(file, window, stop) searches one file with the worker's window; stop tells it the run stopped.
  using Job = std::function<Result(std::size_t file, ByteWindow& window, const std::atomic<bool>& stop)>;

  FilePass(std::size_t files, unsigned threads, std::size_t capacity, std::size_t maxCapacity, Job job)
      : files_(files), threads_(threads), job_(std::move(job)), results_(files) {
    if (threads_ <= 1) {
      windows_.push_back(std::make_unique<ByteWindow>(capacity, maxCapacity));
      return;
    }
    for (unsigned t = 0; t < threads_; ++t) {
      windows_.push_back(std::make_unique<ByteWindow>(capacity, maxCapacity));
      ByteWindow& window = *windows_.back();
      workers_.emplace_back([this, &window] { Work(window); });
    }
  }
  ~FilePass() {
    {
      std::lock_guard lock(mutex_);
      stop_.store(true);
      changed_.notify_all();
    }
    for (auto& w : workers_) w.join();
  }
  FilePass(const FilePass&) = delete;
  FilePass& operator=(const FilePass&) = delete;

  // The result of file k (files are taken in order, each once).
  Result Take(std::size_t k) {
    if (workers_.empty()) return job_(k, *windows_.front(), stop_);
    std::unique_lock lock(mutex_);
    head_ = k;
    changed_.notify_all();
    changed_.wait(lock, [&] { return results_[k].has_value(); });
    Result r = std::move(*results_[k]);
    results_[k].reset();
    return r;
  }

 private:
  void Work(ByteWindow& window) {
    std::size_t k = 0;
    // Only the file whose turn it is may grow its window past the usual size: memory stays bounded.
    window.SetGrowthGate([&] {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stop_.load() || head_ == k; });
      return !stop_.load();
    });
    while (true) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_.load() || next_ >= files_ || next_ < head_ + 2 * threads_; });
        if (stop_.load() || next_ >= files_) return;
        k = next_++;
      }
      Result r = job_(k, window, stop_);
      std::lock_guard lock(mutex_);
      results_[k] = std::move(r);
      changed_.notify_all();
    }
  }

  const std::size_t files_;
  const unsigned threads_;
  Job job_;
  std::vector<std::optional<Result>> results_;
  std::vector<std::unique_ptr<ByteWindow>> windows_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t head_ = 0;
  std::size_t next_ = 0;
  std::vector<std::thread> workers_;
};

}  // namespace logven::engine
