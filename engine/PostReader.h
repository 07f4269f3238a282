#pragma once
// Reads a post again from its file when it no longer lies in the window: its lines go to the result
// with CR LF ends, and its first lines are kept for the summary.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ByteWindow.h"
#include "LineEnds.h"

namespace logven::engine {

class PostReader {
 public:
  // Bytes [s, e) of the window's file through out; firstLines gets the first `keep` lines.
  bool Read(const ByteWindow& window, std::int64_t s, std::int64_t e, CrLfWriter& out, int keep,
            std::vector<std::string>& firstLines);

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::unique_ptr<char[]> scratch_;
};

}  // namespace logven::engine
