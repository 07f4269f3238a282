#pragma once
// The reported posts of a run counted by the month of their date, with where the first post of each
// month begins in the result text; posts without a date are counted apart. Filled post by post as the
// run reports them (SearchHooks::postDated): constant work for each post, memory for each month only.
#include <cstdint>
#include <optional>
#include <vector>

#include "searcher/PostDate.h"

namespace logven::engine {

class MonthSeries {
 public:
  struct Month {
    int year = 0;
    int month = 0;  // 1..12
    std::int64_t posts = 0;
    std::uint64_t firstPost = 0;  // where its first post begins in the result text (when posts > 0)
    friend bool operator==(const Month&, const Month&) = default;
  };

  MonthSeries();

  // A reported post, in the order of the result text; postStart: where its text begins there.
  void Add(std::optional<PostDate> date, std::uint64_t postStart);

  // Every month from the first with posts to the last, those without posts included; empty when no
  // post had a date.
  std::vector<Month> Months() const;
  std::int64_t undated() const { return undated_; }
  std::int64_t total() const { return dated_ + undated_; }

 private:
  struct Slot {
    std::int64_t posts = 0;
    std::uint64_t firstPost = 0;
  };
  std::vector<Slot> slots_;  // every month a date can name, from January 1987 on
  int firstSlot_ = -1, lastSlot_ = -1;
  std::int64_t dated_ = 0;
  std::int64_t undated_ = 0;
};

}  // namespace logven::engine
