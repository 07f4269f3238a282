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
};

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

// All of the above: the posts to report, in the order of report, for the search number (five digits;
// anything else finds nothing); none when no collected post has that number.
std::optional<std::vector<std::size_t>> PostsToReport(const std::vector<PostRecord>& records, std::string_view number,
                                                      bool climbToTop);

}  // namespace logven::engine
