#pragma once
// Reads a post again from its source when it no longer lies in the window: its bytes go to the sink,
// and its first lines are kept for the summary.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "searcher/ByteWindow.h"
#include "searcher/PostSink.h"

namespace logven::engine {

class PostReader {
 public:
  // Bytes [s, e) of the window's source to sink; firstLines gets the first `keep` lines.
  bool Read(const ByteWindow& window, std::int64_t s, std::int64_t e, PostSink& sink, int keep,
            std::vector<std::string>& firstLines);

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::unique_ptr<char[]> scratch_;
};

}  // namespace logven::engine
