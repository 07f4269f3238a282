#include "ThreadForest.h"

#include <algorithm>

namespace logven::bench {

ThreadForest::ThreadForest(int rooms, Rng& rng)
    : rng_(rng), rooms_(static_cast<std::size_t>(std::clamp(rooms, 1, 99))) {
  for (Room& r : rooms_) {
    r.rootOf.assign(1, 0);  // numbers start at 1; the tables grow with them
    r.treeSize.assign(1, 0);
    r.newestIn.assign(1, 0);
  }
}

ForumPost ThreadForest::next() {
  // Busier rooms first: room i gets weight 2 + (rooms - i), so traffic is uneven but no room is idle.
  const auto n = static_cast<std::uint32_t>(rooms_.size());
  std::uint32_t pickIndex = rng_.below(n * (n + 5) / 2);
  std::uint32_t index = 0;
  while (index + 1 < n && pickIndex >= 2 + (n - index)) {
    pickIndex -= 2 + (n - index);
    ++index;
  }
  Room& room = rooms_[index];

  if (room.last == kMaxNumber) {
    // The room starts over at 1, as rooms renumbered after an archive; trees are no longer exact.
    wrapped_ = true;
    room.last = 0;
    room.rootOf.assign(1, 0);
    room.treeSize.assign(1, 0);
    room.newestIn.assign(1, 0);
    std::fill(room.recent, room.recent + kRecent, 0);
  }
  ForumPost post;
  post.room = static_cast<int>(index) + 1;
  post.number = ++room.last;
  post.newest = std::min(kMaxNumber, post.number + rng_.below(20));

  // Four posts in five answer a recent one, the newest ones most often.
  const std::uint32_t known = std::min(room.last - 1, kRecent);
  if (known > 0 && rng_.below(5) != 0) {
    const std::uint32_t back = rng_.below(rng_.below(known) + 1);
    post.parent = room.recent[(room.last - 2 - back) % kRecent];
  }
  room.recent[(room.last - 1) % kRecent] = post.number;

  const std::uint32_t root = post.parent == 0 ? post.number : room.rootOf[post.parent];
  room.rootOf.push_back(root);
  room.treeSize.push_back(0);
  room.newestIn.push_back(0);
  ++room.treeSize[root];
  room.newestIn[root] = post.number;
  return post;
}

TreeProbe ThreadForest::probe() const {
  TreeProbe best;
  for (std::size_t i = 0; i < rooms_.size(); ++i) {
    const Room& r = rooms_[i];
    for (std::uint32_t root = 1; root <= r.last; ++root) {
      if (r.treeSize[root] > best.treeSize) {
        best.treeSize = r.treeSize[root];
        best.room = static_cast<int>(i) + 1;
        best.number = r.newestIn[root];
      }
    }
  }
  best.exact = !wrapped_;
  return best;
}

}  // namespace logven::bench
