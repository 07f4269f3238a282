#include "ResultTally.h"

namespace logven::bench {
namespace {

bool holds(const SearchTally& s, std::uint8_t marks) {
  const std::uint8_t found = marks & s.words;
  return s.matchAll ? found == s.words : found != 0;
}

}  // namespace

ResultTally::ResultTally(Layout layout) : layout_(layout) {
  searches_ = {
      {"or", MarkWord1 | MarkWord2, false}, {"and", MarkWord1 | MarkWord2, true}, {"word1", MarkWord1, false},
      {"japanese", MarkJapanese, false},    {"every", MarkEveryPost, false},
  };
}

void ResultTally::line(std::uint8_t marks, std::size_t length, bool startsPost, bool reportable) {
  ++lines_;
  ++linesByMarks_[marks];
  if (layout_ == Layout::TwoLine) {
    twoLine(marks, length);
    return;
  }
  if (startsPost) {
    closePost();
    inPost_ = true;
    postReportable_ = reportable;
    postMarks_ = 0;
    ++posts_;
  }
  if (inPost_) {
    postMarks_ |= marks;  // lines above the first post belong to no post
  }
}

// A block is the found line, the line after it, and the short lines (under 6 bytes) that follow;
// it starts at the nearest line of 6 bytes or more at or above the found line. Each search cuts
// its own blocks, since blocks start where that search's words are found.
void ResultTally::twoLine(std::uint8_t marks, std::size_t length) {
  const bool longLine = length >= 6;
  if (longLine) {
    ++posts_;
  }
  seenLongLine_ = seenLongLine_ || longLine;
  for (SearchTally& s : searches_) {
    if (s.block == SearchTally::Block::NeedNext) {
      s.blockMarks |= marks;
      s.block = SearchTally::Block::Absorb;
      continue;
    }
    if (s.block == SearchTally::Block::Absorb) {
      if (!longLine) {
        s.blockMarks |= marks;
        continue;
      }
      s.reported += holds(s, s.blockMarks) ? 1 : 0;
      s.block = SearchTally::Block::Idle;
    }
    if ((marks & s.words) != 0 && seenLongLine_) {
      s.blockMarks = marks;
      s.block = SearchTally::Block::NeedNext;
    }
  }
}

void ResultTally::closePost() {
  if (inPost_ && postReportable_) {
    for (SearchTally& s : searches_) {
      s.reported += holds(s, postMarks_) ? 1 : 0;
    }
  }
  inPost_ = false;
}

void ResultTally::endFile() {
  closePost();
  for (SearchTally& s : searches_) {
    if (s.block != SearchTally::Block::Idle) {
      s.reported += holds(s, s.blockMarks) ? 1 : 0;
      s.block = SearchTally::Block::Idle;
    }
  }
  seenLongLine_ = false;
}

void ResultTally::add(const ResultTally& other) {
  for (std::size_t i = 0; i < searches_.size(); ++i) {
    searches_[i].reported += other.searches_[i].reported;
  }
  lines_ += other.lines_;
  posts_ += other.posts_;
  for (int m = 0; m < 256; ++m) {
    linesByMarks_[m] += other.linesByMarks_[m];
  }
}

std::uint64_t ResultTally::linesWith(std::uint8_t anyOf) const {
  std::uint64_t n = 0;
  for (int m = 0; m < 256; ++m) {
    if ((m & anyOf) != 0) {
      n += linesByMarks_[m];
    }
  }
  return n;
}

}  // namespace logven::bench
