#include "mainwin/PostForest.h"

#include <algorithm>

namespace logven::mainwin {

namespace {

// Each reported post takes the first header, in collection order, with the same first line that no
// post took before it. Posts are reported in the order of their files (a thread-tree search in the
// order of their numbers), so the headers a line's posts take are always the first ones of that line.
std::vector<std::uint32_t> PlaceReported(const engine::ThreadHeaders& headers,
                                         const std::vector<PostForest::Reported>& reported) {
  const std::size_t n = headers.records.size();
  std::vector<std::uint64_t> byKey(n);  // line key << 32 | header index
  for (std::size_t i = 0; i < n; ++i) byKey[i] = std::uint64_t{headers.lineKeys[i]} << 32 | i;
  std::sort(byKey.begin(), byKey.end());
  std::vector<std::uint32_t> taken(n, 0);  // at the first entry of each key: how many of its headers are taken
  std::vector<std::uint32_t> rows(n, PostForest::kNone);
  for (const auto& post : reported) {
    const auto first = std::lower_bound(byKey.begin(), byKey.end(), std::uint64_t{post.lineKey} << 32);
    const auto at = static_cast<std::size_t>(first - byKey.begin());
    if (at == n) continue;
    const std::size_t pick = at + taken[at];
    if (pick >= n || byKey[pick] >> 32 != post.lineKey) continue;
    ++taken[at];
    rows[static_cast<std::uint32_t>(byKey[pick])] = post.row;
  }
  return rows;
}

}  // namespace

PostForest::PostForest(engine::ThreadHeaders headers, const std::vector<Reported>& reported)
    : resultRows_(PlaceReported(headers, reported)), places_(std::move(headers.places)), rnos_(std::move(headers.rnos)),
      paths_(std::move(headers.paths)), unreadable_(std::move(headers.unreadable)) {
  headers.lineKeys = {};
  placed_ = static_cast<std::size_t>(
      std::count_if(resultRows_.begin(), resultRows_.end(), [](std::uint32_t row) { return row != kNone; }));
  forest_ = engine::BuildReplyForest(headers.records);
  files_.resize(headers.records.size());
  groups_.resize(headers.records.size());
  for (std::size_t i = 0; i < headers.records.size(); ++i) {
    files_[i] = headers.records[i].fileIndex;
    groups_[i] = headers.records[i].group;
  }
  headers.records = {};
  // Each thread is walked in one stretch of the order, from its top: keep those with a reported post.
  std::vector<bool> holds(places_.size(), false);
  std::uint32_t top = kNone;
  for (const std::uint32_t node : forest_.order) {
    if (forest_.parent[node] == engine::kNoParent) top = node;
    if (resultRows_[node] != kNone) holds[top] = true;
  }
  for (const std::uint32_t t : forest_.tops)
    if (holds[t]) {
      forest_.row[t] = static_cast<std::uint32_t>(tops_.size());
      tops_.push_back(t);
    }
  forest_.tops = {};
}

}  // namespace logven::mainwin
