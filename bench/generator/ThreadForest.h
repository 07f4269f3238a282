#pragma once
// Conference rooms of one NIFTY forum: message numbers per room, reply trees, and the post to use
// for a thread-tree search (the newest post of the largest tree).
#include "Rng.h"

#include <cstdint>
#include <vector>

namespace logven::bench {

struct ForumPost {
  int room = 1;              // the RNo, 1 to 99
  std::uint32_t number = 1;  // message number, 1 to 99999
  std::uint32_t parent = 0;  // the answered message in the same room, 0 for none
  std::uint32_t newest = 1;  // the room's newest number when the post was captured
};

struct TreeProbe {
  int room = 0;
  std::uint32_t number = 0;
  std::uint64_t treeSize = 0;
  bool exact = true;  // false once a room's numbers wrapped: then numbers repeat and trees mix
};

class ThreadForest {
 public:
  ThreadForest(int rooms, Rng& rng);
  ForumPost next();
  TreeProbe probe() const;

 private:
  static constexpr std::uint32_t kMaxNumber = 99999;
  static constexpr std::uint32_t kRecent = 64;

  struct Room {
    std::uint32_t last = 0;
    std::vector<std::uint32_t> rootOf;    // by message number
    std::vector<std::uint32_t> treeSize;  // by root number
    std::vector<std::uint32_t> newestIn;  // by root number
    std::uint32_t recent[kRecent] = {};
  };

  Rng& rng_;
  std::vector<Room> rooms_;
  bool wrapped_ = false;
};

}  // namespace logven::bench
