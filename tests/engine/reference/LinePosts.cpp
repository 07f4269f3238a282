#include "LinePosts.h"

namespace logven::engine {

bool IsNiftyHeader(const Lines& lines, std::size_t i) {
  return i + 1 < lines.size() && IsNiftyHeaderPair(lines[i], lines[i + 1]);
}

bool IsBmHeader(const Lines& lines, std::size_t i) {
  return i + 1 < lines.size() && IsBmHeaderPair(lines[i], lines[i + 1]);
}

bool IsOtherHeader(const Lines& lines, std::size_t i) {
  return i < lines.size() && IsOtherHeaderLine(lines[i]);
}

bool BeginsPost(HostLayout layout, const Lines& lines, std::size_t i) {
  switch (layout) {
    case HostLayout::Bm:
      return IsBmHeader(lines, i);
    case HostLayout::Other:
      return IsOtherHeader(lines, i);
    default:
      return IsNiftyHeader(lines, i);
  }
}

std::optional<PostSpan> PostHolding(HostLayout layout, const Lines& lines, std::size_t k) {
  const std::size_t n = lines.size();
  if (k >= n) return std::nullopt;
  if (layout == HostLayout::TwoLine) {
    std::size_t s = k + 1;
    while (s > 0 && lines[s - 1].size() < 6) --s;
    if (s == 0) return std::nullopt;
    --s;
    std::size_t e = k + 2;
    while (e < n && lines[e].size() < 6) ++e;
    return PostSpan{s, e < n ? e : n};
  }
  std::size_t s = k + 1;
  while (s > 0 && !BeginsPost(layout, lines, s - 1)) --s;
  if (s == 0) return std::nullopt;
  --s;
  std::size_t e = s + 1;
  while (e < n && !BeginsPost(layout, lines, e)) ++e;
  return PostSpan{s, e};
}

bool PostCounts(HostLayout layout, const Lines& lines, const PostSpan& post) {
  if (layout != HostLayout::Bm) return true;
  return post.first + 1 < lines.size() && lines[post.first + 1].size() >= 20;
}

std::size_t ShownLine(HostLayout layout, const PostSpan& post) {
  return layout == HostLayout::Bm ? post.first + 1 : post.first;
}

}  // namespace logven::engine
