#include "ReplyTree.h"

#include <algorithm>

namespace logven::reference {

namespace {

// The first record, in collection order, whose messageNumber is number.
std::optional<std::size_t> FirstWithNumber(const std::vector<PostRecord>& records, std::string_view number) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].messageNumber == number) return i;
  return std::nullopt;
}

// Climbs from start to the top: while the post has a parent number that some collected post has, the
// first such post becomes the start post; the climb stops before it would come back to a post that it
// has passed already.
std::size_t ClimbToTop(const std::vector<PostRecord>& records, std::size_t start) {
  std::vector<bool> passed(records.size(), false);
  passed[start] = true;
  while (records[start].parentNumber) {
    const auto up = FirstWithNumber(records, *records[start].parentNumber);
    if (!up || passed[*up]) break;
    passed[*up] = true;
    start = *up;
  }
  return start;
}

// The tree below start, level by level: each post of a level, in level order, takes its children one
// after another, each time the first record in collection order that answers it and was not taken
// yet. Gives the records in the order taken, start first.
std::vector<std::size_t> BreadthFirst(const std::vector<PostRecord>& records, std::size_t start) {
  std::vector<bool> taken(records.size(), false);
  taken[start] = true;
  std::vector<std::size_t> order{start};
  std::vector<std::size_t> level{start};
  while (!level.empty()) {
    std::vector<std::size_t> next;
    for (const std::size_t post : level) {
      while (true) {
        std::optional<std::size_t> child;
        for (std::size_t j = 0; j < records.size() && !child; ++j)
          if (!taken[j] && records[j].parentNumber == records[post].messageNumber) child = j;
        if (!child) break;
        taken[*child] = true;
        next.push_back(*child);
        order.push_back(*child);
      }
    }
    level = std::move(next);
  }
  return order;
}

}  // namespace

std::optional<std::vector<std::size_t>> PostsToReport(const std::vector<PostRecord>& records, std::string_view number,
                                                      bool wholeTree) {
  auto start = FirstWithNumber(records, number);
  if (!start) return std::nullopt;
  if (wholeTree) start = ClimbToTop(records, *start);
  const std::vector<std::size_t> taken = BreadthFirst(records, *start);
  // By message number, as texts; of two equal numbers the one taken later comes first.
  std::vector<std::size_t> places(taken.size());
  for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
  std::sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) {
    const std::string& na = records[taken[a]].messageNumber;
    const std::string& nb = records[taken[b]].messageNumber;
    return na != nb ? na < nb : a > b;
  });
  std::vector<std::size_t> report;
  for (const std::size_t place : places) report.push_back(taken[place]);
  return report;
}

}  // namespace logven::reference
