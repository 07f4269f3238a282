#pragma once
// Where keywords begin in a file seen through a ByteWindow. The positions are listed as the window
// takes its bytes, in the same pass that looks for the NUL byte ending the text, so that a keyword
// search reads each byte of the file once; the scan then asks the list.
#include <cstdint>
#include <vector>

#include "matcher/KeywordMatcher.h"
#include "searcher/ByteWindow.h"

namespace logven::engine {

class KeywordHits {
 public:
  using Offset = std::int64_t;

  // Lists from the window's current bytes on; the window asks this list to look at its bytes until
  // it is destroyed.
  KeywordHits(const KeywordMatcher& matcher, ByteWindow& window);
  ~KeywordHits();
  KeywordHits(const KeywordHits&) = delete;
  KeywordHits& operator=(const KeywordHits&) = delete;

  // The first offset p in [from, limit) (within the window) where some keyword lies whole within
  // [from, limit), or limit when there is none: KeywordMatcher::Next over the window's bytes.
  Offset Next(Offset from, Offset limit);

 private:
  Offset Added(Offset from, Offset to);
  // Lists the positions [from, to) (bytes up to to + reach readable); a NUL byte found ends it and
  // goes to nul.
  void List(Offset from, Offset to, Offset& nul);
  bool MatchesWithin(Offset p, Offset limit) const;
  Offset Scan(Offset from, Offset limit) const;

  // A file where keywords begin almost everywhere is scanned as it comes rather than listed.
  static constexpr std::size_t kMostListed = 1 << 16;
  static constexpr Offset kSlice = 256 * 1024;

  const KeywordMatcher& matcher_;
  ByteWindow& w_;
  const Offset reach_;        // the bytes after a position that a keyword there may take
  std::vector<Offset> hits_;  // in order; those before head_ are passed
  std::size_t head_ = 0;
  Offset listed_ = 0;  // every position from the window's base to here is listed
  bool listing_ = true;
  Offset lastFrom_ = 0;
  std::vector<std::uint32_t> found_;
};

}  // namespace logven::engine
