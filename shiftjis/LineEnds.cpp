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

const char* FindLineBeginningWithin(const char* p, const char* end, unsigned char lo, unsigned char hi) {
  const auto within = [lo, hi](unsigned char c) { return static_cast<unsigned char>(c - lo) <= hi - lo; };
  if (p >= end) return nullptr;
  if (within(static_cast<unsigned char>(*p))) return p;
  // A line begins after an LF, and after a CR that no LF follows; a byte in [lo, hi] is no LF, so a
  // CR before it always ends a line.
  const simd::Bytes16 cr = simd::Splat('\r'), lf = simd::Splat('\n');
  const simd::Bytes16 low = simd::Splat(lo), span = simd::Splat(static_cast<unsigned char>(hi - lo));
  const char* q = p + 1;
  for (; end - q >= 16; q += 16) {
    const simd::Bytes16 before = simd::Load16(q - 1);
    const simd::Bytes16 at = simd::Load16(q);
    const simd::Lanes hit = simd::LanesOf(((before == cr) | (before == lf)) & ((at - low) <= span));
    if (hit.lo) return q + simd::FirstLane(hit.lo);
    if (hit.hi) return q + 8 + simd::FirstLane(hit.hi);
  }
  for (; q < end; ++q)
    if (IsLineEnd(q[-1]) && within(static_cast<unsigned char>(*q))) return q;
  return nullptr;
}

LineEndCount CountLineEnds(const char* bytes, std::size_t n, bool afterCr) {
  LineEndCount result{0, n};
  if (n == 0) return result;
  if (IsLineEnd(bytes[0])) {
    result.count = bytes[0] == '\n' && afterCr ? 0 : 1;
    result.last = 0;
  }
  // Every CR and every LF, less each LF that follows a CR, sixteen bytes at a time (each compared with
  // the byte before it): the lanes of a comparison are 0 or -1, so subtracting them counts in each lane,
  // and the lane counts are added up before any can pass 255.
  const simd::Bytes16 cr = simd::Splat('\r'), lf = simd::Splat('\n');
  std::size_t i = 1, lastBlock = n;
  while (i + 16 <= n) {
    simd::Bytes16 lanes = simd::Splat(0);
    for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
      const simd::Bytes16 v = simd::Load16(bytes + i);
      const simd::Mask16 ends = (v == cr) | (v == lf);
      const simd::Mask16 pairs = (simd::Load16(bytes + i - 1) == cr) & (v == lf);
      lanes -= reinterpret_cast<const simd::Bytes16&>(ends);
      lanes += reinterpret_cast<const simd::Bytes16&>(pairs);
      if (simd::LanesOf(ends).any()) lastBlock = i;
    }
    for (int k = 0; k < 16; ++k) result.count += lanes[k];
  }
  if (lastBlock < n) {
    const simd::Bytes16 v = simd::Load16(bytes + lastBlock);
    const simd::Lanes ends = simd::LanesOf((v == cr) | (v == lf));
    result.last = lastBlock + static_cast<std::size_t>(ends.hi ? 8 + simd::LastLane(ends.hi) : simd::LastLane(ends.lo));
  }
  for (; i < n; ++i) {
    if (!IsLineEnd(bytes[i])) continue;
    if (!IsLfOfCrLf(bytes, bytes + i)) ++result.count;
    result.last = i;
  }
  return result;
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
