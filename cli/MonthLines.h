#pragma once
// The month series of a run as the lines --per-month prints: "YYYY-MM<TAB>count" for every month from
// the first with posts to the last (months without posts as 0), then always "none<TAB>count" for the
// posts without a date; each line ended by LF. The counts add up to the posts reported.
#include <string>

#include "MonthSeries.h"

namespace logven::cli {

std::string MonthLines(const engine::MonthSeries& series);

}  // namespace logven::cli
