/*
 * Builds a RowGrid for one row. layOutRow gives every UTF-16 unit a column from the per-character
 * widths and tab stops, then, when a wrap width is given, uses Qt's line-break finder to pick
 * where each screen line starts. The query methods map between characters, screen lines and column
 * offsets using only those two vectors.
 */
#include "RowGrid.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "CellGrid.h"

namespace logven::notepad {
namespace {

bool pairAt(QStringView text, qsizetype i) {
  return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

// The unit after the character that begins at unit i.
int nextChar(QStringView text, int i) {
  return i + (pairAt(text, i) ? 2 : 1);
}

// The last place at or before `at` where a line may break, after `from`; -1 when there is none.
int breakBefore(QTextBoundaryFinder& breaks, int from, int at) {
  breaks.setPosition(at);
  // Off a break opportunity, the finder steps back to the previous one; a place at or before from
  // would give an empty line, so it is refused.
  const qsizetype place = breaks.isAtBoundary() ? at : breaks.toPreviousBoundary();
  return place > from ? static_cast<int>(place) : -1;
}

}  // namespace

int RowGrid::lineOf(int i) const {
  const auto it = std::upper_bound(lineStart.begin() + 1, lineStart.end(), i);
  return static_cast<int>(it - lineStart.begin()) - 1;
}

int RowGrid::lineEnd(int line) const {
  return line + 1 < lines() ? lineStart[static_cast<std::size_t>(line) + 1] : size();
}

int RowGrid::columnsBefore(int i) const {
  return column[static_cast<std::size_t>(i)] - column[static_cast<std::size_t>(lineStart[lineOf(i)])];
}

int RowGrid::cursorAt(int line, double x) const {
  line = std::clamp(line, 0, lines() - 1);
  const int from = lineStart[static_cast<std::size_t>(line)];
  const int to = lineEnd(line);
  const double base = column[static_cast<std::size_t>(from)];
  // The character under x, then the nearer of its two ends.
  int i = from;
  int place = to;
  while (i < to) {
    // Units sharing a column, such as the halves of a surrogate pair, are stepped over as one
    // character, so the cursor never lands between them.
    int next = i + 1;
    while (next < to && column[static_cast<std::size_t>(next)] == column[static_cast<std::size_t>(i)]) ++next;
    const double left = column[static_cast<std::size_t>(i)] - base;
    const double right = column[static_cast<std::size_t>(next)] - base;
    if (x < right) {
      // Example: a character spanning columns 4 to 6 has its midpoint at 5, so x 4.9 gives its
      // start and x 5.0 gives its end.
      place = x < (left + right) / 2 ? i : next;
      break;
    }
    i = next;
  }
  // The end of a wrapped line equals the next line's start, so the place is pulled back before the
  // last character to keep the cursor on this line.
  if (place == to && line + 1 < lines() && to > from) {
    // The start of the last character: both halves of a pair begin at the same column.
    place = to - 1;
    while (place > from && column[static_cast<std::size_t>(place) - 1] == column[static_cast<std::size_t>(place)])
      --place;
  }
  return place;
}

RowGrid layOutRow(QStringView text, const std::function<int(qsizetype)>& columnsAt, int wrapColumns) {
  RowGrid grid;
  const auto n = static_cast<int>(text.size());
  grid.column.resize(static_cast<std::size_t>(n) + 1);
  int col = 0;
  for (int i = 0; i < n; ++i) {
    grid.column[static_cast<std::size_t>(i)] = col;
    if (text[i] == u'\t') {
      // With kTabColumns 8, column 3 goes to 8 and column 8 goes to 16, counted from the row's
      // start.
      col = (col / kTabColumns + 1) * kTabColumns;
    } else if (pairAt(text, i)) {
      grid.column[static_cast<std::size_t>(i) + 1] = col;
      col += columnsAt(i);
      ++i;
    } else {
      col += columnsAt(i);
    }
  }
  grid.column[static_cast<std::size_t>(n)] = col;
  grid.lineStart.push_back(0);
  if (wrapColumns <= 0) return grid;

  const auto columnOf = [&grid](int i) { return grid.column[static_cast<std::size_t>(i)]; };
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size());
  for (int start = 0;;) {
    const int base = columnOf(start);
    int end = nextChar(text, start);  // one character at least
    while (end < n && columnOf(nextChar(text, end)) - base <= wrapColumns) end = nextChar(text, end);
    int hang = end;
    while (hang < n && text[hang] == u' ') ++hang;
    if (hang >= n) break;
    const int place = breakBefore(breaks, start, hang);
    // Without a usable break opportunity, the line is cut right after the last character that
    // fits.
    start = place > 0 ? place : end;
    grid.lineStart.push_back(start);
  }
  return grid;
}

}  // namespace logven::notepad
