#pragma once
// Line ends: a line ends at CR LF, at LF or at CR alone. CR and LF are single bytes in Shift-JIS and
// UTF-8 alike and never the second byte of a double-byte character, so the rules read bytes of
// either encoding.
#include <cstddef>
#include <string_view>
#include <vector>

#include "shiftjis/Simd.h"

namespace logven::text {

// Of bytes, and of the UTF-16 code units of decoded text alike.
template <typename Unit>
constexpr bool IsLineEnd(Unit c) {
  return c == Unit('\r') || c == Unit('\n');
}

// The first CR or LF in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end);

// The first line start in [p, end), p a line start, whose first byte lies in [lo, hi] (neither a CR
// nor an LF), or nullptr; sixteen bytes at a time, lines passed without a look at each.
const char* FindLineBeginningWithin(const char* p, const char* end, unsigned char lo, unsigned char hi);

// The start of the line that holds p, looking back no further than floor (a line start): floor
// itself when no CR or LF stands in [floor, p).
inline const char* FindLineStart(const char* p, const char* floor) {
  while (p > floor && !IsLineEnd(p[-1])) --p;
  return p;
}

// The units of the line end at p (a CR or LF before end): 2 for CR LF, else 1.
template <typename Unit>
std::size_t LineEndLength(const Unit* p, const Unit* end) {
  return p[0] == Unit('\r') && p + 1 < end && p[1] == Unit('\n') ? 2 : 1;
}

// Whether p (above floor) is the LF of a CR LF, which belongs to the line end its CR begins.
inline bool IsLfOfCrLf(const char* floor, const char* p) {
  return p > floor && *p == '\n' && p[-1] == '\r';
}

// Calls found(i) for every CR or LF at bytes[i], i < n, in order; sixteen bytes at a time.
template <typename Found>
void ForEachLineEndByte(const char* bytes, std::size_t n, Found&& found) {
  const simd::Bytes16 cr = simd::Splat('\r'), lf = simd::Splat('\n');
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const simd::Bytes16 v = simd::Load16(bytes + i);
    const simd::Lanes hit = simd::LanesOf((v == cr) | (v == lf));
    for (std::uint64_t w = hit.lo; w != 0; w = simd::ClearFirstLane(w))
      found(i + static_cast<std::size_t>(simd::FirstLane(w)));
    for (std::uint64_t w = hit.hi; w != 0; w = simd::ClearFirstLane(w))
      found(i + 8 + static_cast<std::size_t>(simd::FirstLane(w)));
  }
  for (; i < n; ++i)
    if (IsLineEnd(bytes[i])) found(i);
}

// The line ends in bytes[0, n): a CR, an LF and a CR LF count one each; afterCr tells that the byte
// before bytes is a CR (so an LF at bytes[0] ends no line of its own). last: the last CR or LF byte
// in the range (the LF of a CR LF included), or n when there is none.
struct LineEndCount {
  std::size_t count = 0;
  std::size_t last = 0;
};
LineEndCount CountLineEnds(const char* bytes, std::size_t n, bool afterCr);

using Lines = std::vector<std::string_view>;

// The lines of a text, as views into it (the line end is not part of the line); a NUL byte ends the
// text; a line end at the very end adds no empty line.
Lines CutLines(std::string_view bytes);

}  // namespace logven::text
