#pragma once
// The thread-tree search's searcher: the lines of a source that begin with five digits and "/" (found
// among the lines that begin with a digit), each with the line after it whole in the window.
#include <cstring>
#include <string_view>

#include "searcher/PostBoundaries.h"
#include "searcher/WindowLines.h"
#include "shiftjis/LineEnds.h"

namespace logven::engine {

// Visits, in file order, every line that begins with five digits and "/", with that line and the one
// after it whole in the window. visit(line) gives false to stop early.
class NumberedLines : public WindowLines {
 public:
  using WindowLines::WindowLines;
  using Offset = WindowLines::Offset;

  template <class Visit>
  bool Run(Visit visit) {
    Offset pos = Base();  // a line start
    while (true) {
      // Only lines that begin with a digit are looked at, sixteen bytes at a time.
      const char* const from = At(pos);
      const char* const end = At(End());
      const char* found = text::FindLineBeginningWithin(from, end, '0', '9');
      if (!found) {
        if (w_.atEnd()) return w_.intact();
        // Keep the last line that is not whole (or that ends in a CR at the edge: an LF may follow).
        pos = from == end || end[-1] == '\n'
                  ? End()
                  : pos + (text::FindLineStart(end[-1] == '\r' ? end - 1 : end, from) - from);
        if (!SlideTo(pos)) return false;
        continue;
      }
      const Offset l = pos + (found - from);
      if (!EnsureLines(l, 1, l)) return false;
      if (HasNiftyNumberPrefix(Line(l))) {
        if (!EnsureLines(l, 2, l)) return false;
        if (!visit(l)) return true;
        pos = NextLine(l);
        // A line that begins with "(" (a header's second line) is no numbered line: step over it.
        if (pos < End() && *At(pos) == '(') pos = NextLine(pos);
      } else {
        if (LineEnd(l) >= End()) return w_.intact();  // the last line, without a line end
        pos = NextLine(l);
      }
      if (IsEof(pos)) return w_.intact();
    }
  }

  // Visits, in file order, every NIFTY header: a numbered line whose next line completes the header.
  // visit(l, first, second) gives false to stop early. The line after a numbered line is never taken
  // as a first header line itself.
  template <class Visit>
  bool Headers(Visit visit) {
    Offset skip = -1;
    return Run([&](Offset l) {
      if (l == skip) {
        skip = -1;
        return true;
      }
      const Offset next = NextLine(l);
      skip = next;
      const std::string_view line = Line(l);
      if (!HasNext(l) || !IsNiftyHeaderPair(line, Line(next))) return true;
      return visit(l, line, Line(next));
    });
  }

  // The line after l, when there is one.
  bool HasNext(Offset l) const { return NextLine(l) < End(); }
};

}  // namespace logven::engine
