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
// Records by a number of theirs: each entry is the group and number above, the record index below, so
// that the sorted entries are in collection order within a number (eight bytes a record: a search may
// hand over millions).
using Keyed = std::vector<std::uint64_t>;
constexpr std::uint32_t kNoKey = 0xFFFFFFFF;

constexpr std::uint32_t Key(std::uint32_t group, std::uint32_t number) {
  return group << 17 | number;  // numbers take 17 bits
}
std::uint32_t NumberKey(const PostRecord& r) {
  return Key(r.group, r.messageNumber);
}
std::uint32_t ParentKey(const PostRecord& r) {
  return r.parentNumber == kNoParent ? kNoKey : Key(r.group, r.parentNumber);
}
std::uint32_t KeyOf(std::uint64_t entry) {
  return static_cast<std::uint32_t>(entry >> 32);
}
std::uint32_t IndexOf(std::uint64_t entry) {
  return static_cast<std::uint32_t>(entry);
}

// The records by a number of theirs, then in collection order: lookups by number cost no table of
// every possible number.
template <class Key>
Keyed SortedBy(const std::vector<PostRecord>& records, Key key) {
  Keyed keyed;
  keyed.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    if (key(records[i]) != kNoKey) keyed.push_back(std::uint64_t{key(records[i])} << 32 | i);
  std::sort(keyed.begin(), keyed.end());
  return keyed;
}

// Where the entries of key n begin.
Keyed::const_iterator FirstOf(const Keyed& keyed, std::uint32_t n) {
  return std::lower_bound(keyed.begin(), keyed.end(), std::uint64_t{n} << 32);
}

// The first record (in collection order) whose number is n, or none.
std::optional<std::size_t> FirstWith(const Keyed& keyed, std::uint32_t n) {
  const auto it = FirstOf(keyed, n);
  if (it == keyed.end() || KeyOf(*it) != n) return std::nullopt;
  return IndexOf(*it);
}

// The climb from start to the top of its thread: the first record of each parent number, until a
// number no record has or a post passed already (passed[i] == stamp).
std::size_t Climb(const std::vector<PostRecord>& records, const Keyed& byNumber, std::size_t start,
                  std::vector<std::uint32_t>& passed, std::uint32_t stamp) {
  passed[start] = stamp;
  while (records[start].parentNumber != kNoParent) {
    const auto parent = FirstWith(byNumber, ParentKey(records[start]));
    if (!parent || passed[*parent] == stamp) break;
    passed[*parent] = stamp;
    start = *parent;
  }
  return start;
}

// The breadth-first walk below the post at order[from]: each post takes, in collection order, every
// record that answers it and was not taken yet (a number's answers go to the first of its posts
// walked). took(post, first, count) learns where each post's answers went in order.
template <class Took>
void TakeReplies(const std::vector<PostRecord>& records, const Keyed& children, std::vector<bool>& taken,
                 std::vector<bool>& groupDone, std::vector<std::uint32_t>& order, std::size_t from, Took took) {
  for (std::size_t next = from; next < order.size(); ++next) {
    const std::uint32_t post = order[next];
    const std::uint32_t number = NumberKey(records[post]);
    auto it = FirstOf(children, number);
    const std::size_t group = static_cast<std::size_t>(it - children.begin());
    if (it == children.end() || KeyOf(*it) != number || groupDone[group]) continue;
    groupDone[group] = true;
    const std::size_t first = order.size();
    for (; it != children.end() && KeyOf(*it) == number; ++it) {
      if (taken[IndexOf(*it)]) continue;
      taken[IndexOf(*it)] = true;
      order.push_back(IndexOf(*it));
    }
    took(post, first, order.size() - first);
  }
}

// Answers in the order of report: by message number; of equal numbers the one taken later first.
void SortAnswers(const std::vector<PostRecord>& records, std::uint32_t* first, std::uint32_t* last) {
  std::reverse(first, last);
  std::stable_sort(first, last, [&](std::uint32_t a, std::uint32_t b) {
    return records[a].messageNumber < records[b].messageNumber;
  });
}
}  // namespace

std::optional<std::size_t> FindStartPost(const std::vector<PostRecord>& records, std::uint32_t number,
                                         bool climbToTop) {
  if (number >= kMessageNumbers) return std::nullopt;
  const Keyed byNumber = SortedBy(records, NumberKey);
  auto start = FirstWith(byNumber, Key(0, number));
  if (!start || !climbToTop) return start;
  std::vector<std::uint32_t> passed(records.size(), 0);
  return Climb(records, byNumber, *start, passed, 1);
}

std::vector<std::size_t> BuildReplyTree(const std::vector<PostRecord>& records, std::size_t start) {
  // The answers to each number, in collection order; each number's answers are walked once.
  const Keyed children = SortedBy(records, ParentKey);
  std::vector<bool> taken(records.size(), false);
  std::vector<bool> groupDone(children.size(), false);
  std::vector<std::uint32_t> order{static_cast<std::uint32_t>(start)};
  taken[start] = true;
  TakeReplies(records, children, taken, groupDone, order, 0, [](std::uint32_t, std::size_t, std::size_t) {});
  return std::vector<std::size_t>(order.begin(), order.end());
}

ReplyForest BuildReplyForest(const std::vector<PostRecord>& records) {
  const std::size_t n = records.size();
  ReplyForest f;
  f.childBegin.assign(n, 0);
  f.childCount.assign(n, 0);
  f.order.reserve(n);
  {
    const Keyed byNumber = SortedBy(records, NumberKey);
    const Keyed children = SortedBy(records, ParentKey);
    std::vector<bool> taken(n, false);
    std::vector<bool> groupDone(children.size(), false);
    std::vector<std::uint32_t> passed(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      if (taken[i]) continue;
      const auto top =
          static_cast<std::uint32_t>(Climb(records, byNumber, i, passed, static_cast<std::uint32_t>(i + 1)));
      const std::size_t from = f.order.size();
      f.tops.push_back(top);
      f.order.push_back(top);
      taken[top] = true;
      TakeReplies(records, children, taken, groupDone, f.order, from,
                  [&](std::uint32_t post, std::size_t first, std::size_t count) {
                    f.childBegin[post] = static_cast<std::uint32_t>(first);
                    f.childCount[post] = static_cast<std::uint32_t>(count);
                  });
    }
  }
  // The walk is done: now the answers of each post can take their order of report.
  for (std::size_t r = 0; r < n; ++r) {
    if (!f.childCount[r]) continue;
    std::uint32_t* first = f.order.data() + f.childBegin[r];
    SortAnswers(records, first, first + f.childCount[r]);
  }
  std::sort(f.tops.begin(), f.tops.end(), [&](std::uint32_t a, std::uint32_t b) {
    return NumberKey(records[a]) != NumberKey(records[b]) ? NumberKey(records[a]) < NumberKey(records[b]) : a < b;
  });
  return f;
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
