#pragma once
// A progress line on standard error for long runs: only on a terminal, only after the first second,
// redrawn in place and wiped when the run ends.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace logven::cli {

class ProgressLine {
 public:
  explicit ProgressLine(std::size_t files);
  ~ProgressLine();  // stops and wipes the line

  void FileDone() { ++filesDone_; }
  void PostFound() { ++posts_; }

 private:
  void Loop();

  std::size_t files_;
  std::atomic<std::size_t> filesDone_{0};
  std::atomic<std::int64_t> posts_{0};
  bool enabled_ = false;
  bool shown_ = false;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace logven::cli
