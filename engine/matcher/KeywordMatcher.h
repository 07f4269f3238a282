#pragma once
// One candidate scan for all keywords at once, for the search and the text display alike. Each keyword
// (already upper-cased when letters fold) is looked for by its two rarest bytes in forum logs at once over 16 or
// 32 positions, with ASCII letters folded; only where both agree is the whole keyword compared. Whether a hit begins on
// the second byte of a double-byte character is the caller's test, made only at hits. x86 processors use SSE2 or AVX2;
// every other processor (ARM and the rest) the same scan through portable 16-byte vectors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shiftjis/LogEncoding.h"
#include "shiftjis/Simd.h"

namespace logven::engine {

class KeywordMatcher {
 public:
  enum class Scan { Best, Portable };
  // Which capital letters of a keyword also match their small letter: those of a Shift-JIS text
  // (never the second byte of a double-byte character), those of a text in which no ASCII byte is
  // part of another character (UTF-8), or none (letter case counts).
  enum class Fold { ShiftJis, Ascii, None };
  // Keywords holding a CR or LF can never lie within a line; they are left out (see usable()).
  // Scan::Portable takes the portable scan on any processor (tests compare it with the best one).
  // bytes: the encoding of the text scanned, whose common bytes the anchors avoid.
  explicit KeywordMatcher(const std::vector<std::string>& keywords, Scan scan = Scan::Best, Fold fold = Fold::ShiftJis,
                          text::LogEncoding bytes = text::LogEncoding::ShiftJis);

  std::size_t count() const { return needles_.size(); }
  // Index in the keyword list given to the constructor.
  std::size_t keywordIndex(std::size_t needle) const { return needles_[needle].index; }
  // False when some keyword can never match (it holds a line end).
  bool allUsable() const { return allUsable_; }

  // The first position p in [from, limit) where some keyword lies whole within [from, limit),
  // or limit when there is none.
  const char* Next(const char* from, const char* limit) const;
  // Lists every position in [from, to) where some keyword begins (appended as offsets from `from`) in
  // the same pass that looks for a NUL byte among the bytes those keywords may reach: the bytes
  // [from, to + maxLength() - 1) must be readable, and those before from + maxLength() - 1 already
  // known to hold no NUL. Where a NUL byte turns up, listing stops short of it.
  struct Listed {
    const char* nul = nullptr;  // the first NUL byte found, or nullptr
    const char* to = nullptr;   // every position before it was looked at
  };
  Listed ListHits(const char* from, const char* to, std::vector<std::uint32_t>& hits) const;
  // True when needle matches at p (p + length within the caller's range).
  bool MatchesAt(const char* p, std::size_t needle) const;
  std::size_t length(std::size_t needle) const { return needles_[needle].bytes.size(); }
  std::size_t maxLength() const { return maxLength_; }

 private:
  struct Needle {
    std::string bytes;                    // upper-cased keyword
    std::vector<unsigned char> foldable;  // 1 where a small ASCII letter matches too
    std::size_t index = 0;
    std::size_t a1 = 0, a2 = 0;                    // anchor positions
    unsigned char c1 = 0, c2 = 0, f1 = 0, f2 = 0;  // (byte | f) == c at the anchors
  };
  const char* NextScalar(const char* from, const char* limit) const;
  // ListHits one position at a time, and through Next with a separate look for the NUL byte.
  Listed ListScalar(const char* from, const char* p, const char* to, std::vector<std::uint32_t>& hits) const;
  Listed ListThroughNext(const char* from, const char* to, std::vector<std::uint32_t>& hits) const;
  const char* NextPortable(const char* from, const char* limit) const;
#ifdef LOGVEN_X86
  const char* NextSse2(const char* from, const char* limit) const;
  const char* NextAvx2(const char* from, const char* limit) const;
  // The scan for exactly N keywords, their anchors held in registers, 64 positions a turn.
  template <std::size_t N>
  __attribute__((target("avx2"))) const char* NextAvx2Of(const char* from, const char* limit) const;
  // ListHits for exactly N keywords: the NUL test rides on the candidate scan, so each byte is read once.
  template <std::size_t N>
  __attribute__((target("avx2"))) Listed ListAvx2Of(const char* from, const char* to,
                                                    std::vector<std::uint32_t>& hits) const;
#endif

  std::vector<Needle> needles_;
  std::size_t maxLength_ = 0;
  std::size_t maxAnchor_ = 0;
  bool allUsable_ = true;
  enum class Path { Portable, Sse2, Avx2 } path_ = Path::Portable;
};

}  // namespace logven::engine
