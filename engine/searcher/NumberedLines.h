#pragma once
// The thread-tree search's searcher: the lines of a source that begin with five digits and "/" (found
// by looking for "/" only), each with the line after it whole in the window.
#include <cstring>
#include <string_view>

#include "searcher/PostBoundaries.h"
#include "searcher/WindowLines.h"

namespace logven::engine {

// Visits, in file order, every line that begins with five digits and "/", with that line and the one
// after it whole in the window. visit(line) gives false to stop early.
class NumberedLines : public WindowLines {
 public:
  using WindowLines::WindowLines;
  using Offset = WindowLines::Offset;

  template <class Visit>
  bool Run(Visit visit) {
    Offset pos = Base();
    while (true) {
      const char* from = At(pos);
      const auto* hit = static_cast<const char*>(std::memchr(from, '/', static_cast<std::size_t>(End() - pos)));
      if (!hit) {
        if (w_.atEnd()) return w_.intact();
        pos = End();
        if (!SlideTo(LineStartOf(pos))) return false;
        continue;
      }
      const Offset slash = pos + (hit - from);
      const Offset l = slash - 5;
      if (l >= Base() && (l == Base() || text::IsLineEnd(At(l)[-1])) &&
          HasNiftyNumberPrefix(std::string_view(At(l), 6))) {
        if (!EnsureLines(l, 2, l)) return false;
        if (!visit(l)) return true;
        pos = NextLine(l);
        // A line that begins with "(" (a header's second line) is no numbered line: step over it.
        if (pos < End() && *At(pos) == '(') pos = NextLine(pos);
        if (IsEof(pos)) return w_.intact();
      } else {
        pos = slash + 1;
      }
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
