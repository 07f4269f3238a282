#pragma once
// Lines of a file seen through a ByteWindow, by file offset. The window always begins at a line start;
// a line is "whole" once its end (or the end of the file) is in the window.
#include <cstdint>
#include <string_view>

#include "searcher/ByteWindow.h"
#include "shiftjis/LineEnds.h"

namespace logven::engine {

class WindowLines {
 public:
  using Offset = std::int64_t;

  explicit WindowLines(ByteWindow& window) : w_(window) {}
  virtual ~WindowLines() = default;

  Offset Base() const { return w_.base(); }
  Offset End() const { return w_.end(); }
  const char* At(Offset o) const { return w_.at(o); }
  bool IsEof(Offset l) const { return l >= End() && w_.atEnd(); }
  // Offset of the CR or LF that ends the line at l (End() when it is not in the window). The ends of
  // the last few lines asked for are kept: the post rules ask for the same lines again and again.
  Offset LineEnd(Offset l) const {
    for (const auto& known : known_)
      if (known.start == l) return known.end;
    const Offset q = l + (text::FindLineEnd(w_.at(l), w_.at(End())) - w_.at(l));
    if (q < End()) {  // a line end found stays where it is, however the window moves
      known_[nextKnown_] = {l, q};
      nextKnown_ = (nextKnown_ + 1) % kKnown;
    }
    return q;
  }
  std::string_view Line(Offset l) const { return std::string_view(w_.at(l), static_cast<std::size_t>(LineEnd(l) - l)); }
  // The start of the next line (End() after the last line).
  Offset NextLine(Offset l) const {
    const Offset q = LineEnd(l);
    if (q >= End()) return End();
    return q + static_cast<Offset>(text::LineEndLength(w_.at(q), w_.at(End())));
  }
  // The start of the line before the one at l (l > Base()).
  Offset PrevLine(Offset l) const {
    Offset q = l - 1;
    if (text::IsLfOfCrLf(w_.at(w_.base()), w_.at(q))) --q;
    return LineStartOf(q);
  }
  // The start of the line that holds p. The LF of a CR LF belongs to the line that the CR ends, so a
  // position on it gives that line's start, never the LF itself.
  Offset LineStartOf(Offset p) const {
    if (p < End() && text::IsLfOfCrLf(w_.at(w_.base()), w_.at(p))) --p;
    return text::FindLineStart(w_.at(p), w_.at(w_.base())) - w_.at(w_.base()) + w_.base();
  }

  // Makes `count` lines from l whole (fewer when the file ends first), keeping the bytes from pin on.
  bool EnsureLines(Offset l, int count, Offset pin);
  // Moves the window on, keeping the bytes from pin (a line start) on.
  bool SlideTo(Offset pin);

 protected:
  // Called with the offset the window will begin at, before the bytes before it go.
  virtual void BeforeSlide(Offset /*keep*/) {}

  ByteWindow& w_;

 private:
  static constexpr int kKnown = 4;
  struct KnownEnd {
    Offset start = -1, end = -1;
  };
  mutable KnownEnd known_[kKnown];
  mutable int nextKnown_ = 0;
};

}  // namespace logven::engine
