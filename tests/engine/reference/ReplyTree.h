#pragma once
// The reply tree of a thread-tree search, from the posts collected in pass 2: the start post (climbed
// to the top for the whole tree), the posts below it breadth first, and the order of report.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logven::reference {

// A post of the searched RNo, in the order found (files in list order, lines in file order).
struct PostRecord {
  std::string messageNumber;                // five bytes, compared as text
  std::optional<std::string> parentNumber;  // none: the post answers no other
  std::size_t fileIndex = 0;                // in the list of files read
};

// The records to report, in the order of report; none when no record has the number.
std::optional<std::vector<std::size_t>> PostsToReport(const std::vector<PostRecord>& records, std::string_view number,
                                                      bool wholeTree);

}  // namespace logven::reference
