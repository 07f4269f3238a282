#pragma once
// Counts, while the corpus is written, what a correct search must report: posts (or two-line
// blocks) per search, and lines per planted word for the line-counting greps.
#include "Keywords.h"
#include "Layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace logven::bench {

struct SearchTally {
  std::string name;
  std::uint8_t words = 0;  // marks searched for
  bool matchAll = false;   // AND: a post needs every one of them
  std::uint64_t reported = 0;
  // Two-line blocks only: where this search stands in the current block.
  enum class Block { Idle, NeedNext, Absorb } block = Block::Idle;
  std::uint8_t blockMarks = 0;
};

class ResultTally {
 public:
  explicit ResultTally(Layout layout);

  // Every line of a file, in order (length without its line end). startsPost: the line begins a
  // post; reportable: that post may be reported at all (a BM post with a short numbered line may not).
  void line(std::uint8_t marks, std::size_t length, bool startsPost, bool reportable);
  void endFile();
  void add(const ResultTally& other);

  const std::vector<SearchTally>& searches() const { return searches_; }
  std::uint64_t lines() const { return lines_; }
  std::uint64_t posts() const { return posts_; }
  std::uint64_t linesWith(std::uint8_t anyOf) const;

 private:
  void closePost();
  void twoLine(std::uint8_t marks, std::size_t length);

  Layout layout_;
  std::vector<SearchTally> searches_;
  std::uint64_t lines_ = 0;
  std::uint64_t posts_ = 0;
  std::uint64_t linesByMarks_[256] = {};
  bool inPost_ = false;
  bool postReportable_ = false;
  std::uint8_t postMarks_ = 0;
  bool seenLongLine_ = false;
};

}  // namespace logven::bench
