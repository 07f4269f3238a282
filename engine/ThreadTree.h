#pragma once
// The reply tree of the thread-tree search, built from the posts collected in pass 2. Pure functions
// over the collected records.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace logven::engine {

inline constexpr std::uint32_t kNoParent = 0xFFFFFFFF;
inline constexpr std::uint32_t kMessageNumbers = 100000;  // five digits

// One post of the searched RNo, in collection order (files in list order, lines in file order).
struct PostRecord {
  std::uint32_t messageNumber = 0;  // 0..99999
  std::uint32_t parentNumber = kNoParent;
  std::uint32_t fileIndex = 0;  // index in the list of files read
  std::uint32_t group = 0;      // posts answer only posts of their own group (the RNo), below kGroups
};
inline constexpr std::uint32_t kGroups = 1u << 15;

// A five-digit text as its number; none for anything else (such as "/////").
std::optional<std::uint32_t> FiveDigitNumber(std::string_view text);

// The start post: the first record with the number; for the whole tree, climbed to the top (the climb
// follows the first record of each parent number and stops at a post it has passed already).
std::optional<std::size_t> FindStartPost(const std::vector<PostRecord>& records, std::uint32_t number, bool climbToTop);

// The tree below start, breadth first: each post takes, in collection order, every record that answers
// it and was not taken yet. Children are found through the records sorted by parent number, not by a
// search of all records. Gives record indexes in the order taken (start first); no depth limit.
std::vector<std::size_t> BuildReplyTree(const std::vector<PostRecord>& records, std::size_t start);

// The order of report: by message number ascending; of equal numbers the one taken later comes first.
std::vector<std::size_t> ReportOrder(const std::vector<PostRecord>& records, std::vector<std::size_t> taken);

// Every thread of the records, each built as BuildReplyTree builds the tree of the search: a thread's
// top is where the climb of FindStartPost ends (a post without a parent, or whose parent no record of
// its group has); the posts of a ring of answers that leads to no top are entered at the first of them.
// Each post's answers are contiguous in order, in the order of report (ReportOrder).
struct ReplyForest {
  std::vector<std::uint32_t> tops;        // record indexes, by group, then message number, then collection
  std::vector<std::uint32_t> order;       // every record once: the answers of each post together
  std::vector<std::uint32_t> childBegin;  // per record: where its answers begin in order
  std::vector<std::uint32_t> childCount;  // per record: how many answers it took
};
ReplyForest BuildReplyForest(const std::vector<PostRecord>& records);

// All of the above: the posts to report, in the order of report, for the search number (five digits;
// anything else finds nothing); none when no collected post has that number.
std::optional<std::vector<std::size_t>> PostsToReport(const std::vector<PostRecord>& records, std::string_view number,
                                                      bool climbToTop);

}  // namespace logven::engine
