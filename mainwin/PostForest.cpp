#include "mainwin/PostForest.h"

#include <algorithm>

namespace logven::mainwin {

PostForest::PostForest(engine::ThreadHeaders headers)
    : paths_(std::move(headers.paths)), lineKeys_(std::move(headers.lineKeys)) {
  const std::size_t n = headers.records.size();
  // What is needed of each header is let go as soon as it has been used: a search may hand millions.
  std::vector<std::uint64_t> packed(n);
  for (std::size_t i = 0; i < n; ++i)
    packed[i] = std::uint64_t{headers.records[i].fileIndex} << kOffsetBits | headers.places[i];
  headers.places = {};
  engine::ReplyForest forest = engine::BuildReplyForest(headers.records);
  headers.records = {};
  places_.resize(n);
  parent_.resize(n);
  childBegin_.resize(n);
  nodeOf_.resize(n);
  // The layout: thread after thread in the order of their tops, each walked breadth first, so that the
  // answers of a post stand side by side in their order.
  std::vector<std::uint32_t> record(n);
  std::uint32_t next = 0;
  for (const std::uint32_t top : forest.tops) {
    tops_.push_back(next);
    record[next] = top;
    parent_[next] = kNone;
    for (std::uint32_t node = next++; node < next; ++node) {
      const std::uint32_t r = record[node];
      childBegin_[node] = next;
      for (std::uint32_t k = 0; k < forest.childCount[r]; ++k) {
        record[next] = forest.order[forest.childBegin[r] + k];
        parent_[next++] = node;
      }
    }
  }
  forest = {};
  for (std::uint32_t node = 0; node < n; ++node) {
    nodeOf_[record[node]] = node;
    places_[node] = packed[record[node]];
  }
}

void PostForest::MarkReported(const std::vector<Reported>& reported, bool inFileOrder) {
  const std::size_t n = places_.size();
  resultRows_.assign(n, kNone);
  placed_ = 0;
  bool walked = inFileOrder;
  if (inFileOrder) {
    std::size_t h = 0;
    for (const Reported& post : reported) {
      while (h < n && lineKeys_[h] != post.lineKey) ++h;
      if (h == n) {  // not in the order of the files after all (a file changed since)
        walked = false;
        resultRows_.assign(n, kNone);
        placed_ = 0;
        break;
      }
      resultRows_[nodeOf_[h++]] = post.row;
      ++placed_;
    }
  }
  if (!walked) {
    std::vector<std::uint64_t> byKey(n);  // line key above, collection index below
    for (std::size_t i = 0; i < n; ++i) byKey[i] = std::uint64_t{lineKeys_[i]} << 32 | i;
    std::sort(byKey.begin(), byKey.end());
    std::vector<std::uint32_t> taken(n, 0);  // at the first entry of each key: how many of its headers went
    for (const Reported& post : reported) {
      const auto at = static_cast<std::size_t>(
          std::lower_bound(byKey.begin(), byKey.end(), std::uint64_t{post.lineKey} << 32) - byKey.begin());
      if (at == n) continue;
      const std::size_t pick = at + taken[at];
      if (pick >= n || byKey[pick] >> 32 != post.lineKey) continue;
      ++taken[at];
      resultRows_[nodeOf_[static_cast<std::uint32_t>(byKey[pick])]] = post.row;
      ++placed_;
    }
  }
  lineKeys_ = {};
  nodeOf_ = {};
  // A thread is the stretch of nodes from its top to the next top.
  shownTops_.clear();
  for (std::size_t t = 0; t < tops_.size(); ++t) {
    const std::uint32_t end = t + 1 < tops_.size() ? tops_[t + 1] : static_cast<std::uint32_t>(n);
    if (std::any_of(resultRows_.begin() + tops_[t], resultRows_.begin() + end,
                    [](std::uint32_t row) { return row != kNone; }))
      shownTops_.push_back(tops_[t]);
  }
}

std::uint32_t PostForest::ChildCount(std::uint32_t node) const {
  const auto n = static_cast<std::uint32_t>(places_.size());
  if (node + 1 == n) return n - childBegin_[node];
  return childBegin_[node + 1] - childBegin_[node] - (parent_[node + 1] == kNone ? 1 : 0);
}

std::uint32_t PostForest::RowOf(std::uint32_t node) const {
  if (parent_[node] != kNone) return node - childBegin_[parent_[node]];
  return static_cast<std::uint32_t>(std::lower_bound(shownTops_.begin(), shownTops_.end(), node) - shownTops_.begin());
}

}  // namespace logven::mainwin
