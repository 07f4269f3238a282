#pragma once
// A run's stop request. Whoever starts a run keeps a StopSource and hands the run its token; the run
// reads the token after every registered entry and stops there with its break line. The request is
// one lock-free atomic store, so a signal handler or another thread may make it.
#include <atomic>

namespace logven::engine {

class StopToken {
 public:
  // A token that never asks to stop.
  StopToken() = default;

  bool StopRequested() const noexcept { return flag_ && flag_->load(std::memory_order_relaxed); }

 private:
  friend class StopSource;
  explicit StopToken(const std::atomic<bool>* flag) : flag_(flag) {}
  const std::atomic<bool>* flag_ = nullptr;
};

// The source must outlive every run that holds its token.
class StopSource {
 public:
  StopSource() = default;
  StopSource(const StopSource&) = delete;
  StopSource& operator=(const StopSource&) = delete;

  void RequestStop() noexcept { flag_.store(true, std::memory_order_relaxed); }
  bool StopRequested() const noexcept { return flag_.load(std::memory_order_relaxed); }
  StopToken Token() const noexcept { return StopToken(&flag_); }

 private:
  static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");
  std::atomic<bool> flag_{false};
};

}  // namespace logven::engine
