/*
 * Keeps the break flag in one file-local atomic, read and written with relaxed ordering.
 */
#include "BreakFlag.h"

#include <atomic>

namespace logven::engine {

namespace {
std::atomic<bool> breakFlag{false};
}

bool BreakRequested() {
  return breakFlag.load(std::memory_order_relaxed);
}
void SetBreakRequested(bool on) {
  breakFlag.store(on, std::memory_order_relaxed);
}

}  // namespace logven::engine
