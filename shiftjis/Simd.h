#pragma once
// Sixteen bytes at a time on any processor. GCC's vector types become SSE2 instructions on x86, NEON
// on ARM and plain words elsewhere; code for wider x86 instructions stands behind LOGVEN_X86.
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define LOGVEN_X86 1
#endif

namespace logven::simd {

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Mask16 = signed char __attribute__((vector_size(16)));  // what comparing two Bytes16 gives

inline Bytes16 Load16(const char* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline Bytes16 Splat(unsigned char c) {
  Bytes16 v;
  std::memset(&v, c, sizeof v);
  return v;
}

// The lanes of a comparison as two words, first lanes first, each lane all ones or all zeros.
struct Lanes {
  std::uint64_t lo, hi;
  bool any() const { return (lo | hi) != 0; }
};
inline Lanes LanesOf(Mask16 m) {
  Lanes l;
  std::memcpy(&l.lo, &m, 8);
  std::memcpy(&l.hi, reinterpret_cast<const char*>(&m) + 8, 8);
  return l;
}

// The first set lane of a nonzero word of lanes (0 to 7).
inline int FirstLane(std::uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return __builtin_ctzll(word) >> 3;
#else
  return __builtin_clzll(word) >> 3;
#endif
}

// The last set lane of a nonzero word of lanes (0 to 7).
inline int LastLane(std::uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return 7 - (__builtin_clzll(word) >> 3);
#else
  return 7 - (__builtin_ctzll(word) >> 3);
#endif
}

// The word with its first set lane cleared.
inline std::uint64_t ClearFirstLane(std::uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  return word & ~(std::uint64_t{0xFF} << (FirstLane(word) * 8));
#else
  return word & ~(std::uint64_t{0xFF} << (56 - FirstLane(word) * 8));
#endif
}

}  // namespace logven::simd
