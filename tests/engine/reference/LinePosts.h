#pragma once
// The post rules on a list of lines, as the reference engine applies them: each test takes the lines
// and an index. Lines are numbered from 0.
#include <cstddef>
#include <optional>

#include "HostLayout.h"
#include "LogLines.h"
#include "searcher/PostBoundaries.h"

namespace logven::engine {

// A post begins at line i (line i+1 must exist for the NIFTY and BM tests).
bool IsNiftyHeader(const Lines& lines, std::size_t i);
bool IsBmHeader(const Lines& lines, std::size_t i);
bool IsOtherHeader(const Lines& lines, std::size_t i);

// Lines [first, end) of one post or block.
struct PostSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  bool operator==(const PostSpan&) const = default;
};

// True when a post begins at line i in layout Nifty, Bm or Other (the NIFTY test for the NIFTY layouts).
bool BeginsPost(HostLayout layout, const Lines& lines, std::size_t i);

// The post (Nifty, Bm, Other) or block (TwoLine) that holds line k; none when line k lies before the
// first post, or (TwoLine) when no line of 6 bytes or more is at or above k.
std::optional<PostSpan> PostHolding(HostLayout layout, const Lines& lines, std::size_t k);

// BM: a post counts only when its numbered (second) line has 20 bytes or more. Other layouts: always.
bool PostCounts(HostLayout layout, const Lines& lines, const PostSpan& post);

// Index of the line the result list shows for a post: the numbered line for BM, else the first line.
std::size_t ShownLine(HostLayout layout, const PostSpan& post);

}  // namespace logven::engine
