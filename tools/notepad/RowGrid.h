#pragma once
// Where the characters of one row of the display stand on the column grid, and where the row is
// folded into lines on the screen when it is wider than the window. Every place follows from the
// columns alone (character i begins at column[i] times the width of a column), so the cursor, a
// selection, a click and the drawing agree without laying the text out as a typesetter would.
#include <QStringView>
#include <functional>
#include <vector>

namespace logven::notepad {

struct RowGrid {
  // column[i]: the column where UTF-16 unit i begins, counted from the row's start (the low half of
  // a surrogate pair begins where its high half does); one entry more than the text has, the
  // column after the row's last character.
  std::vector<int> column;
  // The first character of each line the row takes on the screen; {0} when it is not folded.
  std::vector<int> lineStart;

  int size() const { return static_cast<int>(column.size()) - 1; }
  int lines() const { return static_cast<int>(lineStart.size()); }
  // The screen line that shows a cursor before character i (the end of the row: the last line).
  int lineOf(int i) const;
  // Where screen line `line` ends: the next line's first character, or the row's end.
  int lineEnd(int line) const;
  // Columns from the left end of its screen line to the cursor before character i.
  int columnsBefore(int i) const;
  // The cursor place nearest to x (in columns from the left end of screen line `line`). A line that
  // is followed by another keeps the place on itself: its end gives the start of its last character.
  int cursorAt(int line, double x) const;
};

// The grid of a row: columnsAt(i) gives the columns of the character that begins at unit i, a tab
// goes on to the next multiple of 8 from the row's start. With wrapColumns above 0 the row is folded
// so that each line holds at most that many columns (one character at least): after the last space
// or other place a line may break that fits, else right at the edge; spaces at the edge hang past it.
RowGrid layOutRow(QStringView text, const std::function<int(qsizetype)>& columnsAt, int wrapColumns = 0);

}  // namespace logven::notepad
