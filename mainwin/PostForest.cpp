#include "mainwin/PostForest.h"

#include <algorithm>

#include "engine/ThreadLayout.h"

namespace logven::mainwin {

namespace {

// Each reported post's header, by its first line's fingerprint: the line keys become the headers'
// result lines (kNone for a header no post took). Gives how many posts found theirs.
std::size_t TakeHeaders(std::vector<std::uint32_t>& lineKeys, const std::vector<PostForest::Reported>& reported,
                        bool inFileOrder) {
  const std::size_t n = lineKeys.size();
  if (inFileOrder) {  // one walk, once it is sure the posts are in the order of the headers
    std::size_t h = 0;
    bool walked = true;
    for (const PostForest::Reported& post : reported) {
      while (h < n && lineKeys[h] != post.lineKey) ++h;
      if (h++ == n) {  // not in the order of the files after all (a file changed since)
        walked = false;
        break;
      }
    }
    if (walked) {
      h = 0;
      for (const PostForest::Reported& post : reported) {
        while (lineKeys[h] != post.lineKey) lineKeys[h++] = PostForest::kNone;
        lineKeys[h++] = post.row;
      }
      std::fill(lineKeys.begin() + static_cast<std::ptrdiff_t>(h), lineKeys.end(), PostForest::kNone);
      return reported.size();
    }
  }
  std::vector<std::uint64_t> byKey(n);  // line key above, collection index below
  for (std::size_t i = 0; i < n; ++i) byKey[i] = std::uint64_t{lineKeys[i]} << 32 | i;
  std::sort(byKey.begin(), byKey.end());
  std::fill(lineKeys.begin(), lineKeys.end(), PostForest::kNone);
  std::vector<std::uint32_t> taken(n, 0);  // at the first entry of each key: how many of its headers went
  std::size_t placed = 0;
  for (const PostForest::Reported& post : reported) {
    const auto at = static_cast<std::size_t>(
        std::lower_bound(byKey.begin(), byKey.end(), std::uint64_t{post.lineKey} << 32) - byKey.begin());
    if (at == n) continue;
    const std::size_t pick = at + taken[at];
    if (pick >= n || byKey[pick] >> 32 != post.lineKey) continue;
    ++taken[at];
    lineKeys[static_cast<std::uint32_t>(byKey[pick])] = post.row;
    ++placed;
  }
  return placed;
}

}  // namespace

PostForest::PostForest(engine::ThreadHeaders headers, const std::vector<Reported>& reported, bool inFileOrder)
    : paths_(std::move(headers.paths)), copies_(std::move(headers.copies)) {
  placed_ = TakeHeaders(headers.lineKeys, reported, inFileOrder);
  engine::ThreadLayout layout = engine::LayOutThreads(std::move(headers.places), std::move(headers.keys),
                                                      std::move(headers.parents), std::move(headers.lineKeys));
  places_ = std::move(layout.places);
  parent_ = std::move(layout.parents);
  childBegin_ = std::move(layout.childBegin);
  resultRows_ = std::move(layout.carried);
  tops_ = std::move(layout.tops);
  // A thread is the stretch of nodes from its top to the next top.
  const std::size_t n = places_.size();
  for (std::size_t t = 0; t < tops_.size(); ++t) {
    const std::uint32_t end = t + 1 < tops_.size() ? tops_[t + 1] : static_cast<std::uint32_t>(n);
    if (std::any_of(resultRows_.begin() + tops_[t], resultRows_.begin() + end,
                    [](std::uint32_t row) { return row != kNone; }))
      shownTops_.push_back(tops_[t]);
  }
}

const engine::ThreadHeaders::Copy* PostForest::CopyOf(std::uint32_t node) const {
  const auto file = static_cast<std::uint32_t>(places_[node] >> kOffsetBits);
  const auto it = std::lower_bound(copies_.begin(), copies_.end(), file,
                                   [](const engine::ThreadHeaders::Copy& c, std::uint32_t f) { return c.file < f; });
  return it != copies_.end() && it->file == file ? &*it : nullptr;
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
