#include "ThreadTree.h"

#include <algorithm>

namespace logven::engine {

std::optional<std::uint32_t> FiveDigitNumber(std::string_view text) {
  if (text.size() != 5) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The first record of each message number.
std::vector<std::size_t> FirstByNumber(const std::vector<PostRecord>& records) {
  std::vector<std::size_t> first(kMessageNumbers, kNone);
  for (std::size_t i = records.size(); i-- > 0;) first[records[i].messageNumber] = i;
  return first;
}
}  // namespace

std::optional<std::size_t> FindStartPost(const std::vector<PostRecord>& records, std::uint32_t number,
                                         bool climbToTop) {
  if (number >= kMessageNumbers) return std::nullopt;
  const std::vector<std::size_t> first = FirstByNumber(records);
  std::size_t start = first[number];
  if (start == kNone) return std::nullopt;
  if (!climbToTop) return start;
  std::vector<bool> passed(records.size(), false);
  passed[start] = true;
  while (records[start].parentNumber != kNoParent) {
    const std::size_t parent = first[records[start].parentNumber];
    if (parent == kNone || passed[parent]) break;
    passed[parent] = true;
    start = parent;
  }
  return start;
}

std::vector<std::size_t> BuildReplyTree(const std::vector<PostRecord>& records, std::size_t start) {
  // Children lists by parent number, in collection order (a counting sort: one pass, no search).
  std::vector<std::uint32_t> head(kMessageNumbers + 1, 0);
  for (const auto& r : records)
    if (r.parentNumber != kNoParent) ++head[r.parentNumber + 1];
  for (std::size_t i = 1; i < head.size(); ++i) head[i] += head[i - 1];
  std::vector<std::uint32_t> children(head.back());
  {
    std::vector<std::uint32_t> fill(head.begin(), head.end() - 1);
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].parentNumber != kNoParent)
        children[fill[records[i].parentNumber]++] = static_cast<std::uint32_t>(i);
  }
  // The first visit of a number takes every untaken answer to it, so a number's list is walked once.
  std::vector<bool> taken(records.size(), false);
  std::vector<bool> numberDone(kMessageNumbers, false);
  std::vector<std::size_t> order{start};
  taken[start] = true;
  for (std::size_t next = 0; next < order.size(); ++next) {
    const std::uint32_t number = records[order[next]].messageNumber;
    if (numberDone[number]) continue;
    numberDone[number] = true;
    for (std::uint32_t c = head[number]; c < head[number + 1]; ++c) {
      const std::size_t child = children[c];
      if (taken[child]) continue;
      taken[child] = true;
      order.push_back(child);
    }
  }
  return order;
}

std::vector<std::size_t> ReportOrder(const std::vector<PostRecord>& records, std::vector<std::size_t> taken) {
  std::vector<std::size_t> rank(taken.size());
  for (std::size_t i = 0; i < rank.size(); ++i) rank[i] = i;
  std::sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
    const auto na = records[taken[a]].messageNumber, nb = records[taken[b]].messageNumber;
    return na != nb ? na < nb : a > b;
  });
  std::vector<std::size_t> ordered(taken.size());
  for (std::size_t i = 0; i < rank.size(); ++i) ordered[i] = taken[rank[i]];
  return ordered;
}

std::optional<std::vector<std::size_t>> PostsToReport(const std::vector<PostRecord>& records,
                                                      std::string_view number, bool climbToTop) {
  const auto wanted = FiveDigitNumber(number);
  const auto start = wanted ? FindStartPost(records, *wanted, climbToTop) : std::nullopt;
  if (!start) return std::nullopt;
  return ReportOrder(records, BuildReplyTree(records, *start));
}

}  // namespace logven::engine
