#pragma once
// The streaming engine behind RunKeywordSearch and RunThreadSearch: files pass through one sliding
// window of bounded size, results are spooled, memory stays bounded whatever the input.
#include <cstddef>

#include "KeywordSearch.h"
#include "ThreadSearch.h"

namespace logven::engine::stream {

inline constexpr std::size_t kWindowCapacity = std::size_t{16} << 20;
// A single line may grow the window up to this; a longer line ends the run with the error line.
inline constexpr std::size_t kWindowMaxCapacity = std::size_t{40} << 20;

// The window's usual size and the size it may grow to for one long line (tests use tiny windows to
// make every edge of the window show).
struct WindowSize {
  std::size_t capacity = kWindowCapacity;
  std::size_t maxCapacity = kWindowMaxCapacity;
};

RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out,
                            WindowSize size = {});
ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out,
                              WindowSize size = {});

}  // namespace logven::engine::stream
