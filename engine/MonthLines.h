#pragma once
// The month series of a run as lines of text, the one form both logven-cli --per-month (a tab between
// the fields) and the chart's CSV file (a comma) write: "YYYY-MM<sep>count" for every month from the
// first with posts to the last (months without posts as 0), then always "none<sep>count" for the posts
// without a date; each line ended by LF. The counts add up to the posts reported.
#include <string>

#include "MonthSeries.h"

namespace logven::engine {

std::string MonthLines(const MonthSeries& series, char separator = '\t');

}  // namespace logven::engine
