/*
 * Counts posts in a fixed array of month slots from January 1987, keeping the lowest and highest
 * slot used so that Months walks only that range.
 */
#include "MonthSeries.h"

namespace logven::engine {

namespace {
// Two-digit years name 1987..2086: a hundred years of months.
constexpr int kFirstYear = 1987;
constexpr int kMonths = 100 * 12;

int SlotOf(const PostDate& date) {
  // Example: March 1990 gives (1990 - 1987) * 12 + 2 = 38; a year before 1987 gives a negative
  // slot.
  return (date.year - kFirstYear) * 12 + (date.month - 1);
}
}  // namespace

MonthSeries::MonthSeries() : slots_(kMonths) {}

void MonthSeries::Add(std::optional<PostDate> date, std::uint64_t postStart) {
  if (!date) {
    ++undated_;
    return;
  }
  const int slot = SlotOf(*date);
  if (slot < 0 || slot >= kMonths) {  // not a date that DateAt gives
    ++undated_;
    return;
  }
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  // Post-increment: firstPost is set only by a month's first post, since posts arrive in result
  // order.
  if (s.posts++ == 0) s.firstPost = postStart;
  if (firstSlot_ < 0 || slot < firstSlot_) firstSlot_ = slot;
  if (slot > lastSlot_) lastSlot_ = slot;
  ++dated_;
}

std::vector<MonthSeries::Month> MonthSeries::Months() const {
  std::vector<Month> months;
  if (firstSlot_ < 0) return months;
  for (int slot = firstSlot_; slot <= lastSlot_; ++slot) {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    months.push_back({kFirstYear + slot / 12, slot % 12 + 1, s.posts, s.posts ? s.firstPost : 0});
  }
  return months;
}

}  // namespace logven::engine
