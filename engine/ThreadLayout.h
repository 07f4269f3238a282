#pragma once
// Every thread of a set of headers laid out for a tree, by the thread-tree search's rules (as
// BuildReplyForest links them): each thread's posts together from its top, walked breadth first, so
// that the answers of each post stand side by side in the order of report; threads in the order of
// their tops (group, then number, then collection order). The headers' arrays become the layout's in
// place: a search may hand millions of headers, and the layout needs little more than they take.
#include <cstdint>
#include <vector>

namespace logven::engine {

struct ThreadLayout {
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // One entry a node (a post in its place in the layout).
  std::vector<std::uint64_t> places;      // the header's place, as given
  std::vector<std::uint32_t> parents;     // the node it answers; kNone for a top
  std::vector<std::uint32_t> childBegin;  // where its answers begin: right after those of the node before
  std::vector<std::uint32_t> carried;     // the value given with the header (such as its result line)
  std::vector<std::uint32_t> tops;        // the top of each thread, in order
};

// places, keys (ThreadKey: group and message number), parents (message numbers, kNoParent for none) and
// carried: one entry a header, in collection order.
ThreadLayout LayOutThreads(std::vector<std::uint64_t> places, std::vector<std::uint32_t> keys,
                           std::vector<std::uint32_t> parents, std::vector<std::uint32_t> carried);

}  // namespace logven::engine
