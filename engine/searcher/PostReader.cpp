/*
 * Re-reads bytes [s, e) of the window's source in pieces of at most 1 MiB through one scratch
 * buffer, made on first use. Each piece goes whole to the sink, and the first keep lines are split
 * out of it as it passes.
 */
#include "searcher/PostReader.h"

#include <algorithm>

namespace logven::engine {

bool PostReader::Read(const ByteWindow& window, std::int64_t s, std::int64_t e, PostSink& sink, int keep,
                      std::vector<std::string>& firstLines) {
  if (!scratch_) scratch_ = std::make_unique_for_overwrite<char[]>(kChunk);
  firstLines.assign(static_cast<std::size_t>(keep), std::string());
  int line = 0;
  bool afterCr = false;
  for (std::int64_t at = s; at < e;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(e - at, static_cast<std::int64_t>(kChunk)));
    if (!window.ReadAt(at, scratch_.get(), n)) return false;
    sink.PostBytes(scratch_.get(), scratch_.get() + n);
    for (std::size_t i = 0; i < n && line < keep; ++i) {
      const char ch = scratch_[i];
      // afterCr carries over between pieces, so a CR LF split across two pieces counts as one line
      // end. A lone CR or LF each ends a line: "ab\r\ncd" gives "ab" and "cd".
      if (afterCr && ch == '\n') {
        afterCr = false;
        continue;
      }
      afterCr = ch == '\r';
      if (ch == '\r' || ch == '\n') {
        ++line;
      } else {
        firstLines[static_cast<std::size_t>(line)] += ch;
      }
    }
    at += static_cast<std::int64_t>(n);
  }
  return true;
}

}  // namespace logven::engine
