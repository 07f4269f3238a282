#include "searcher/WindowLines.h"

namespace logven::engine {

bool WindowLines::EnsureLines(Offset l, int count, Offset pin) {
  while (true) {
    Offset pos = l;
    bool whole = true;
    for (int i = 0; i < count && whole; ++i) {
      if (pos >= End()) {
        if (w_.atEnd()) return true;
        whole = false;
        break;
      }
      const Offset q = LineEnd(pos);
      if (q >= End()) {
        if (w_.atEnd()) return true;
        whole = false;
      } else if (*w_.at(q) == '\r' && q + 1 >= End() && !w_.atEnd()) {
        whole = false;  // a CR at the edge: an LF may follow
      } else {
        pos = NextLine(pos);
      }
    }
    if (whole) return true;
    if (!SlideTo(pin)) return false;
  }
}

bool WindowLines::SlideTo(Offset pin) {
  Offset keep = pin < w_.base() ? w_.base() : pin;
  // The line at keep stays whole, so that the line before it can still be judged with its next line.
  if (keep > w_.base() && LineEnd(keep) >= End()) keep = PrevLine(keep);
  BeforeSlide(keep);
  return w_.Slide(keep) == ByteWindow::Fill::More;
}

}  // namespace logven::engine
