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
using Keyed = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // (number, record index)

// The records by a number of theirs, then in collection order: lookups by number cost no table of
// every possible number.
template <class Key>
Keyed SortedBy(const std::vector<PostRecord>& records, Key key) {
  Keyed keyed;
  keyed.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    if (key(records[i]) != kNoParent) keyed.emplace_back(key(records[i]), static_cast<std::uint32_t>(i));
  std::sort(keyed.begin(), keyed.end());
  return keyed;
}

// The first record (in collection order) whose number is n, or none.
std::optional<std::size_t> FirstWith(const Keyed& keyed, std::uint32_t n) {
  const auto it = std::lower_bound(keyed.begin(), keyed.end(), std::make_pair(n, std::uint32_t{0}));
  if (it == keyed.end() || it->first != n) return std::nullopt;
  return it->second;
}
}  // namespace

std::optional<std::size_t> FindStartPost(const std::vector<PostRecord>& records, std::uint32_t number,
                                         bool climbToTop) {
  if (number >= kMessageNumbers) return std::nullopt;
  const Keyed byNumber = SortedBy(records, [](const PostRecord& r) { return r.messageNumber; });
  auto start = FirstWith(byNumber, number);
  if (!start || !climbToTop) return start;
  std::vector<bool> passed(records.size(), false);
  passed[*start] = true;
  while (records[*start].parentNumber != kNoParent) {
    const auto parent = FirstWith(byNumber, records[*start].parentNumber);
    if (!parent || passed[*parent]) break;
    passed[*parent] = true;
    start = parent;
  }
  return start;
}

std::vector<std::size_t> BuildReplyTree(const std::vector<PostRecord>& records, std::size_t start) {
  // The answers to each number, in collection order.
  const Keyed children = SortedBy(records, [](const PostRecord& r) { return r.parentNumber; });
  // The first visit of a number takes every untaken answer to it, so a number's answers are walked once.
  std::vector<bool> taken(records.size(), false);
  std::vector<bool> groupDone(children.size(), false);
  std::vector<std::size_t> order{start};
  taken[start] = true;
  for (std::size_t next = 0; next < order.size(); ++next) {
    const std::uint32_t number = records[order[next]].messageNumber;
    auto it = std::lower_bound(children.begin(), children.end(), std::make_pair(number, std::uint32_t{0}));
    const std::size_t group = static_cast<std::size_t>(it - children.begin());
    if (it == children.end() || it->first != number || groupDone[group]) continue;
    groupDone[group] = true;
    for (; it != children.end() && it->first == number; ++it) {
      if (taken[it->second]) continue;
      taken[it->second] = true;
      order.push_back(it->second);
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

std::optional<std::vector<std::size_t>> PostsToReport(const std::vector<PostRecord>& records, std::string_view number,
                                                      bool climbToTop) {
  const auto wanted = FiveDigitNumber(number);
  const auto start = wanted ? FindStartPost(records, *wanted, climbToTop) : std::nullopt;
  if (!start) return std::nullopt;
  return ReportOrder(records, BuildReplyTree(records, *start));
}

}  // namespace logven::engine
