#include "shiftjis/LineEnds.h"

namespace logven::text {

const char* FindLineEnd(const char* p, const char* end) {
  const simd::Bytes16 cr = simd::Splat('\r'), lf = simd::Splat('\n');
  while (end - p >= 16) {
    const simd::Bytes16 v = simd::Load16(p);
    const simd::Lanes hit = simd::LanesOf((v == cr) | (v == lf));
    if (hit.lo) return p + simd::FirstLane(hit.lo);
    if (hit.hi) return p + 8 + simd::FirstLane(hit.hi);
    p += 16;
  }
  while (p < end && !IsLineEnd(*p)) ++p;
  return p;
}

Lines CutLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  Lines lines;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const char* q = FindLineEnd(p, end);
    lines.emplace_back(p, static_cast<std::size_t>(q - p));
    if (q == end) break;
    p = q + LineEndLength(q, end);
  }
  return lines;
}

}  // namespace logven::text
