/*
 * Formats a MonthSeries as text: one line per month that Months() gives, then the undated count,
 * each line ended by LF.
 */
#include "MonthLines.h"

#include <cinttypes>
#include <cstdio>

namespace logven::cli {

std::string MonthLines(const engine::MonthSeries& series) {
  std::string text;
  char line[64];
  for (const auto& m : series.Months()) {
    std::snprintf(line, sizeof line, "%04d-%02d\t%" PRId64 "\n", m.year, m.month, m.posts);
    text += line;
  }
  // This line is written even when every post has a date, as "none\t0".
  std::snprintf(line, sizeof line, "none\t%" PRId64 "\n", series.undated());
  text += line;
  return text;
}

}  // namespace logven::cli
