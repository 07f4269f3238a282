/*
 * Finds where any of several keywords starts in a byte window, optionally folding ASCII letter
 * case, with Shift-JIS trail bytes kept exact. For each keyword the constructor picks its two
 * rarest bytes as anchors, using the frequency table of the log encoding. The scans test both
 * anchors for 16, 32 or 64 start positions at once, and only those candidates are confirmed byte
 * by byte with MatchesAt. Next returns the first match that fits before its limit; each vector
 * scan hands its tail to a narrower one. ListHits lists every start up to the first NUL byte and
 * reads up to the longest keyword's length minus one bytes past its end.
 */
#include "matcher/KeywordMatcher.h"

#ifdef LOGVEN_X86
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

#include "matcher/ByteFrequencies.h"
#include "shiftjis/AsciiCase.h"

namespace logven::engine {

namespace {
// A byte not seen where the table was counted counts as a little common all the same (kFloor), so
// that a keyword's anchor never rests on a byte only that sample lacked.
constexpr std::uint32_t kFloor = 500;

// How common a keyword byte is where it may match (table: ByteFrequencies.h): both letter cases when
// it folds.
std::uint32_t Commonness(const std::uint32_t* table, unsigned char b, bool foldable) {
  // A byte below 0x20 missing from the table counts 1, and any other byte counts at least kFloor.
  // For example, with table counts of 0 for 'Q' and 40 for 'q', a foldable 'Q' scores 500 + 500 =
  // 1000.
  const auto often = [table](unsigned char c) { return std::max(table[c], c >= 0x20 ? kFloor : 1u); };
  return foldable ? often(b) + often(static_cast<unsigned char>(b | 0x20)) : often(b);
}
}  // namespace

// Each usable keyword becomes a Needle whose index keeps its position in keywords, so the indexes
// stay right when earlier keywords are skipped.
KeywordMatcher::KeywordMatcher(const std::vector<std::string>& keywords, Scan scan, Fold fold,
                               text::LogEncoding bytes) {
  const std::uint32_t* const table = BytesPerMillion(bytes);
  for (std::size_t k = 0; k < keywords.size(); ++k) {
    const std::string& kw = keywords[k];
    // An empty keyword, or one holding CR or LF, gets no needle and clears allUsable_; the other
    // keywords are still searched.
    if (kw.empty() || kw.find_first_of("\r\n") != std::string::npos) {
      allUsable_ = false;
      continue;
    }
    Needle n;
    n.bytes = kw;
    n.index = k;
    n.foldable.assign(kw.size(), 0);
    // A byte is foldable when AsciiLowerChar changes it; MatchesAt then also accepts the text byte
    // 32 above it.
    const auto capital = [&n, &kw](std::size_t i) { n.foldable[i] = text::AsciiLowerChar(kw[i]) != kw[i]; };
    if (fold == Fold::ShiftJis) {
      text::ForEachSingleOrLeadByte(kw, capital);  // the second byte of a character is compared exactly
    } else if (fold == Fold::Ascii) {
      for (std::size_t i = 0; i < kw.size(); ++i) capital(i);
    }
    // The first anchor is the rarest position; the strict comparison keeps the earliest of equally
    // rare bytes.
    std::size_t best = 0;
    for (std::size_t i = 1; i < kw.size(); ++i)
      if (Commonness(table, static_cast<unsigned char>(kw[i]), n.foldable[i]) <
          Commonness(table, static_cast<unsigned char>(kw[best]), n.foldable[best]))
        best = i;
    // The first position other than best is taken unconditionally, then any rarer one replaces it;
    // a one-byte keyword has no other position, so both anchors are the same byte.
    std::size_t second = best;
    for (std::size_t i = 0; i < kw.size(); ++i) {
      if (i == best) continue;
      if (second == best || Commonness(table, static_cast<unsigned char>(kw[i]), n.foldable[i]) <
                                Commonness(table, static_cast<unsigned char>(kw[second]), n.foldable[second]))
        second = i;
    }
    n.a1 = best;
    n.a2 = second;
    // OR-ing 0x20 into a foldable anchor makes both cases equal c1: for keyword byte 'A' (0x41),
    // c1 is 0x61, and text 0x41 or 0x61 both become 0x61 while no other byte does.
    n.f1 = n.foldable[n.a1] ? 0x20 : 0;
    n.f2 = n.foldable[n.a2] ? 0x20 : 0;
    n.c1 = static_cast<unsigned char>(kw[n.a1]) | n.f1;
    n.c2 = static_cast<unsigned char>(kw[n.a2]) | n.f2;
    // maxLength_ sets how far past a position the list scans read and test for NUL; maxAnchor_
    // sets how many bytes a vector block needs beyond its start positions.
    if (kw.size() > maxLength_) maxLength_ = kw.size();
    if (n.a1 > maxAnchor_) maxAnchor_ = n.a1;
    if (n.a2 > maxAnchor_) maxAnchor_ = n.a2;
    needles_.push_back(std::move(n));
  }
#ifdef LOGVEN_X86
  // Only Scan::Best on x86 changes path_: AVX2 when the processor reports it, otherwise SSE2.
  // Elsewhere path_ keeps its initial value.
  if (scan == Scan::Best) path_ = __builtin_cpu_supports("avx2") ? Path::Avx2 : Path::Sse2;
#else
  (void)scan;
#endif
}

// Reads the needle's whole length from p without a bound, so callers first make sure those bytes
// lie before their limit (the Next scans) or before a NUL found reach bytes ahead (the list
// scans).
bool KeywordMatcher::MatchesAt(const char* p, std::size_t needle) const {
  const Needle& n = needles_[needle];
  const std::size_t len = n.bytes.size();
  for (std::size_t j = 0; j < len; ++j) {
    const auto b = static_cast<unsigned char>(p[j]);
    const auto k = static_cast<unsigned char>(n.bytes[j]);
    if (b == k) continue;
    // Only a foldable keyword byte accepts the text byte 32 above it; every other byte must match
    // exactly.
    if (n.foldable[j] && b == k + 32) continue;
    return false;
  }
  return true;
}

// Gives the first position in [from, limit) where some keyword matches entirely before limit, or
// limit when there is none. Searches of one to four keywords on AVX2 use the variants that keep
// every anchor in registers.
const char* KeywordMatcher::Next(const char* from, const char* limit) const {
  if (needles_.empty() || limit - from < 1) return limit;
#ifdef LOGVEN_X86
  if (path_ == Path::Avx2) {
    switch (needles_.size()) {
      case 1:
        return NextAvx2Of<1>(from, limit);
      case 2:
        return NextAvx2Of<2>(from, limit);
      case 3:
        return NextAvx2Of<3>(from, limit);
      case 4:
        return NextAvx2Of<4>(from, limit);
      default:
        return NextAvx2(from, limit);
    }
  }
  if (path_ == Path::Sse2) return NextSse2(from, limit);
#endif
  return NextPortable(from, limit);
}

// Appends each position in [from, to) where some keyword starts, as an offset from from, at most
// once per position and in ascending order. Returns the first NUL found (or null) and the point
// the listing reached.
KeywordMatcher::Listed KeywordMatcher::ListHits(const char* from, const char* to,
                                                std::vector<std::uint32_t>& hits) const {
  if (to <= from) return {nullptr, from};
  if (needles_.empty()) {  // nothing to list: only the NUL test, over [from, to)
    const auto* nul = static_cast<const char*>(std::memchr(from, 0, static_cast<std::size_t>(to - from)));
    return {nul, nul ? nul : to};
  }
#ifdef LOGVEN_X86
  if (path_ == Path::Avx2) {
    switch (needles_.size()) {
      case 1:
        return ListAvx2Of<1>(from, to, hits);
      case 2:
        return ListAvx2Of<2>(from, to, hits);
      case 3:
        return ListAvx2Of<3>(from, to, hits);
      case 4:
        return ListAvx2Of<4>(from, to, hits);
      default:
        break;
    }
  }
#endif
  return ListThroughNext(from, to, hits);
}

KeywordMatcher::Listed KeywordMatcher::ListScalar(const char* from, const char* p, const char* to,
                                                  std::vector<std::uint32_t>& hits) const {
  // Before position p is tried, p[reach] must not be NUL, so every listed match ends before the
  // NUL; a NUL at p + reach stops the listing at p.
  const std::size_t reach = maxLength_ - 1;
  for (; p < to; ++p) {
    if (p[reach] == 0) return {p + reach, p};
    for (std::size_t i = 0; i < needles_.size(); ++i)
      if (MatchesAt(p, i)) {
        hits.push_back(static_cast<std::uint32_t>(p - from));
        break;
      }
  }
  return {nullptr, to};
}

KeywordMatcher::Listed KeywordMatcher::ListThroughNext(const char* from, const char* to,
                                                       std::vector<std::uint32_t>& hits) const {
  const std::size_t reach = maxLength_ - 1;
  // The NUL search covers [from + reach, to + reach), the bytes that keywords starting in [from,
  // to) may reach.
  const auto* nul = static_cast<const char*>(std::memchr(from + reach, 0, static_cast<std::size_t>(to - from)));
  // A keyword that matches holds no NUL byte, so every position before the NUL byte can be listed.
  const char* end = nul ? nul : to + reach;
  // With a NUL, Next's limit is the NUL itself, so listing can run up to it or to to, whichever
  // comes first. Without one, the limit to + reach lets a keyword that starts just before to be
  // confirmed.
  const char* listedTo = nul ? std::min(nul, to) : to;
  for (const char* q = Next(from, end); q < listedTo; q = Next(q + 1, end))
    hits.push_back(static_cast<std::uint32_t>(q - from));
  return {nul, listedTo};
}

// Tries every keyword at every position; it handles tails too short for a vector block.
const char* KeywordMatcher::NextScalar(const char* from, const char* limit) const {
  for (const char* p = from; p < limit; ++p)
    for (std::size_t i = 0; i < needles_.size(); ++i)
      if (static_cast<std::size_t>(limit - p) >= needles_[i].bytes.size() && MatchesAt(p, i)) return p;
  return limit;
}

const char* KeywordMatcher::NextPortable(const char* from, const char* limit) const {
  const char* p = from;
  // A block of 16 starts reads up to maxAnchor_ + 15 bytes past p. With maxAnchor_ 3, for example,
  // the loop stops when fewer than 19 bytes remain, and NextScalar finishes.
  const std::ptrdiff_t span = static_cast<std::ptrdiff_t>(maxAnchor_) + 16;
  while (limit - p >= span) {
    simd::Mask16 any{};
    for (const Needle& n : needles_) {
      const simd::Bytes16 v1 = simd::Load16(p + n.a1) | simd::Splat(n.f1);
      const simd::Bytes16 v2 = simd::Load16(p + n.a2) | simd::Splat(n.f2);
      // Lane k is set when both anchors of some keyword agree for a start at p + k; it is only a
      // candidate, because the other bytes are unchecked.
      any |= (v1 == simd::Splat(n.c1)) & (v2 == simd::Splat(n.c2));
    }
    const simd::Lanes lanes = simd::LanesOf(any);
    if (lanes.any()) {
      // Lanes are tried low half first and lowest lane first, so the first confirmed candidate is
      // the earliest match in the block.
      for (int half = 0; half < 2; ++half) {
        for (std::uint64_t word = half ? lanes.hi : lanes.lo; word; word = simd::ClearFirstLane(word)) {
          const char* q = p + half * 8 + simd::FirstLane(word);
          for (std::size_t i = 0; i < needles_.size(); ++i)
            if (static_cast<std::size_t>(limit - q) >= needles_[i].bytes.size() && MatchesAt(q, i)) return q;
        }
      }
    }
    p += 16;
  }
  return NextScalar(p, limit);
}

#ifdef LOGVEN_X86
// Uses the NextPortable block scan with SSE2: movemask bit k stands for the start p + k, and
// counting trailing zeros takes the lowest candidate first.
const char* KeywordMatcher::NextSse2(const char* from, const char* limit) const {
  const char* p = from;
  const std::ptrdiff_t span = static_cast<std::ptrdiff_t>(maxAnchor_) + 16;
  while (limit - p >= span) {
    unsigned mask = 0;
    for (const Needle& n : needles_) {
      const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n.a1));
      const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n.a2));
      const __m128i e1 = _mm_cmpeq_epi8(_mm_or_si128(v1, _mm_set1_epi8(static_cast<char>(n.f1))),
                                        _mm_set1_epi8(static_cast<char>(n.c1)));
      const __m128i e2 = _mm_cmpeq_epi8(_mm_or_si128(v2, _mm_set1_epi8(static_cast<char>(n.f2))),
                                        _mm_set1_epi8(static_cast<char>(n.c2)));
      mask |= static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(e1, e2)));
    }
    while (mask) {
      const char* q = p + __builtin_ctz(mask);
      for (std::size_t i = 0; i < needles_.size(); ++i)
        if (static_cast<std::size_t>(limit - q) >= needles_[i].bytes.size() && MatchesAt(q, i)) return q;
      // Clears the lowest set bit to move to the next candidate.
      mask &= mask - 1;
    }
    p += 16;
  }
  return NextScalar(p, limit);
}

// Scans 32 starts a block; the remaining bytes, fewer than maxAnchor_ + 32, go to NextSse2 and
// then NextScalar.
__attribute__((target("avx2"))) const char* KeywordMatcher::NextAvx2(const char* from, const char* limit) const {
  const char* p = from;
  const std::ptrdiff_t span = static_cast<std::ptrdiff_t>(maxAnchor_) + 32;
  while (limit - p >= span) {
    std::uint32_t mask = 0;
    for (const Needle& n : needles_) {
      const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n.a1));
      const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n.a2));
      const __m256i e1 = _mm256_cmpeq_epi8(_mm256_or_si256(v1, _mm256_set1_epi8(static_cast<char>(n.f1))),
                                           _mm256_set1_epi8(static_cast<char>(n.c1)));
      const __m256i e2 = _mm256_cmpeq_epi8(_mm256_or_si256(v2, _mm256_set1_epi8(static_cast<char>(n.f2))),
                                           _mm256_set1_epi8(static_cast<char>(n.c2)));
      mask |= static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(e1, e2)));
    }
    while (mask) {
      const char* q = p + __builtin_ctz(mask);
      for (std::size_t i = 0; i < needles_.size(); ++i)
        if (static_cast<std::size_t>(limit - q) >= needles_[i].bytes.size() && MatchesAt(q, i)) return q;
      mask &= mask - 1;
    }
    p += 32;
  }
  return NextSse2(p, limit);
}

namespace {
// N keywords' anchors held in registers.
template <std::size_t N>
struct Avx2Anchors {
  // Splats each keyword's anchor bytes and fold masks once per call, so the block loop reloads
  // none of them; needles must hold at least N entries.
  template <class Needles>
  __attribute__((target("avx2"))) explicit Avx2Anchors(const Needles& needles) {
    for (std::size_t i = 0; i < N; ++i) {
      c1[i] = _mm256_set1_epi8(static_cast<char>(needles[i].c1));
      c2[i] = _mm256_set1_epi8(static_cast<char>(needles[i].c2));
      f1[i] = _mm256_set1_epi8(static_cast<char>(needles[i].f1));
      f2[i] = _mm256_set1_epi8(static_cast<char>(needles[i].f2));
      a1[i] = needles[i].a1;
      a2[i] = needles[i].a2;
    }
  }
  // Bit k set where both anchors of some keyword agree with the text for a keyword starting at h + k.
  __attribute__((target("avx2"))) std::uint32_t Agree(const char* h) const {
    __m256i any = _mm256_setzero_si256();
    for (std::size_t i = 0; i < N; ++i) {
      const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + a1[i]));
      const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + a2[i]));
      const __m256i e1 = _mm256_cmpeq_epi8(_mm256_or_si256(v1, f1[i]), c1[i]);
      const __m256i e2 = _mm256_cmpeq_epi8(_mm256_or_si256(v2, f2[i]), c2[i]);
      any = _mm256_or_si256(any, _mm256_and_si256(e1, e2));
    }
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(any));
  }

  // c and f hold each anchor's compared byte and OR mask, and a holds the anchor offsets, indexed
  // by keyword.
  __m256i c1[N], c2[N], f1[N], f2[N];
  std::size_t a1[N], a2[N];
};
}  // namespace

// Used only when exactly N keywords are searched, so i < N covers every needle. Two Agree calls
// cover 64 starts, and bit k of mask means p + k.
template <std::size_t N>
__attribute__((target("avx2"))) const char* KeywordMatcher::NextAvx2Of(const char* from, const char* limit) const {
  const Avx2Anchors<N> anchors(needles_);
  const char* p = from;
  const std::ptrdiff_t span = static_cast<std::ptrdiff_t>(maxAnchor_) + 64;
  while (limit - p >= span) {
    std::uint64_t mask = 0;
    for (int half = 0; half < 2; ++half) {
      const char* h = p + half * 32;
      mask |= std::uint64_t{anchors.Agree(h)} << (half * 32);
    }
    for (; mask; mask &= mask - 1) {
      const char* q = p + __builtin_ctzll(mask);
      for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(limit - q) >= needles_[i].bytes.size() && MatchesAt(q, i)) return q;
    }
    p += 64;
  }
  // The tail, fewer than maxAnchor_ + 64 bytes, goes to the general AVX2 scan.
  return NextAvx2(p, limit);
}

// Each 64-position block also tests the bytes reach ahead for NUL, reading up to p + 63 + reach,
// so the bytes up to to + reach - 1 must be readable.
template <std::size_t N>
__attribute__((target("avx2"))) KeywordMatcher::Listed KeywordMatcher::ListAvx2Of(
    const char* from, const char* to, std::vector<std::uint32_t>& hits) const {
  const Avx2Anchors<N> anchors(needles_);
  const std::size_t reach = maxLength_ - 1;  // every anchor lies within it
  const __m256i zero = _mm256_setzero_si256();
  const char* p = from;
  while (to - p >= 64) {
    _mm_prefetch(p + 4096, _MM_HINT_T0);  // the bytes come from memory once: ask for them well ahead
    std::uint64_t mask = 0;
    std::uint64_t nul = 0;
    for (int half = 0; half < 2; ++half) {
      const char* h = p + half * 32;
      // Bit k of nul means a NUL at p + reach + k, the last byte a keyword starting at p + k could
      // reach.
      const __m256i far = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + reach));
      mask |= std::uint64_t{anchors.Agree(h)} << (half * 32);
      nul |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(far, zero)))}
             << (half * 32);
    }
    // With a NUL byte at p + reach + k, the positions before p + k are still listed: a keyword that
    // matches holds no NUL byte.
    const int before = nul ? __builtin_ctzll(nul) : 64;
    // For example, a NUL at p + reach + 5 gives before 5 and keeps candidates p to p + 4; a match
    // at p + 4 ends no later than p + 4 + reach, which is before the NUL.
    if (before < 64) mask &= (std::uint64_t{1} << before) - 1;
    for (; mask; mask &= mask - 1) {
      const char* q = p + __builtin_ctzll(mask);
      for (std::size_t i = 0; i < N; ++i)
        if (MatchesAt(q, i)) {
          hits.push_back(static_cast<std::uint32_t>(q - from));
          break;
        }
    }
    // Returns the NUL and p + before, the first position not listed, as ListScalar does for its
    // tail.
    if (nul) return {p + reach + before, p + before};
    p += 64;
  }
  // Fewer than 64 positions remain; ListScalar lists them, with offsets still counted from from.
  return ListScalar(from, p, to, hits);
}

#endif

}  // namespace logven::engine
