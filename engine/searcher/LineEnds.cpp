/*
 * Finds the first CR or LF sixteen bytes at a time with vector compares, then byte by byte over a
 * tail shorter than sixteen.
 */
#include "searcher/LineEnds.h"

#include "Simd.h"

namespace logven::engine {

const char* FindLineEnd(const char* p, const char* end) {
  const simd::Bytes16 cr = simd::Splat('\r'), lf = simd::Splat('\n');
  while (end - p >= 16) {
    const simd::Bytes16 v = simd::Load16(p);
    const simd::Lanes hit = simd::LanesOf((v == cr) | (v == lf));
    if (hit.lo) return p + simd::FirstLane(hit.lo);
    // The high half holds bytes 8 to 15 of the block.
    if (hit.hi) return p + 8 + simd::FirstLane(hit.hi);
    p += 16;
  }
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace logven::engine
