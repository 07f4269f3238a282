/*
 * Builds the month series text line by line.
 */
#include "MonthLines.h"

#include <cinttypes>
#include <cstdio>

namespace logven::engine {

std::string MonthLines(const MonthSeries& series, char separator) {
  std::string text;
  // Sized for the longest line: a four-digit year, "-MM", the separator, a count of at most 20
  // characters, LF and NUL make 30 bytes.
  char line[64];
  for (const auto& m : series.Months()) {
    std::snprintf(line, sizeof line, "%04d-%02d%c%" PRId64 "\n", m.year, m.month, separator, m.posts);
    text += line;
  }
  std::snprintf(line, sizeof line, "none%c%" PRId64 "\n", separator, series.undated());
  text += line;
  return text;
}

}  // namespace logven::engine
