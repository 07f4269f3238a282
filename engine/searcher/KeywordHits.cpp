/*
 * Keeps a forward list of offsets where some keyword may begin, filled as the window takes bytes:
 * the window calls Added, which lists the new positions through KeywordMatcher::ListHits and finds
 * the first NUL byte in the same pass. Next walks the list from head_, checks each position with
 * MatchesAt within the limit, and scans directly past listed_ or when asked to go back. Once too
 * many positions wait unread, listing stops and Added only looks for the NUL byte.
 */
#include "searcher/KeywordHits.h"

#include <algorithm>
#include <cstring>

namespace logven::engine {

KeywordHits::KeywordHits(const KeywordMatcher& matcher, ByteWindow& window)
    : matcher_(matcher), w_(window),
      reach_(matcher.maxLength() > 0 ? static_cast<Offset>(matcher.maxLength()) - 1 : 0) {
  listed_ = w_.base();
  lastFrom_ = w_.base();
  if (matcher_.count() == 0) {
    listing_ = false;
    return;
  }
  // The bytes the window holds already were looked at for a NUL byte: list their positions.
  Offset nul = 0;
  // Positions are listed only where all bytes a keyword may reach are held: a window ending at
  // 1000 lists below 996. The NUL result is dropped, as these bytes were checked when taken.
  List(w_.base(), w_.end() - reach_, nul);
  w_.SetAddedCheck([this](Offset from, Offset to) { return Added(from, to); });
}

KeywordHits::~KeywordHits() {
  // The window must not call Added on a destroyed list.
  w_.SetAddedCheck(nullptr);
}

void KeywordHits::List(Offset from, Offset to, Offset& nul) {
  from = std::max(from, w_.base());
  while (from < to) {
    if (hits_.size() - head_ > kMostListed) {
      listing_ = false;
      return;
    }
    const Offset sliceEnd = std::min(to, from + kSlice);
    found_.clear();
    const KeywordMatcher::Listed r = matcher_.ListHits(w_.at(from), w_.at(sliceEnd), found_);
    for (const std::uint32_t f : found_) hits_.push_back(from + f);
    // Where ListHits stopped, short of a NUL byte when it found one.
    listed_ = from + (r.to - w_.at(from));
    if (r.nul) {
      nul = from + (r.nul - w_.at(from));
      return;
    }
    from = sliceEnd;
  }
}

KeywordHits::Offset KeywordHits::Added(Offset from, Offset to) {
  const auto plainCheck = [this](Offset a, Offset b) {
    if (a >= b) return b;
    const void* nul = std::memchr(w_.at(a), 0, static_cast<std::size_t>(b - a));
    return nul ? a + (static_cast<const char*>(nul) - w_.at(a)) : b;
  };
  if (!listing_) return plainCheck(from, to);
  const Offset first = std::max(listed_, w_.base());  // the first position not listed yet
  // The listing looks for the NUL byte from first + reach_ on; the added bytes before that, here.
  const Offset gapEnd = plainCheck(from, std::min(to, first + reach_));
  if (gapEnd < std::min(to, first + reach_)) return gapEnd;
  if (first >= to - reach_) return to;
  Offset nul = to;
  List(first, to - reach_, nul);
  // Listing stopped partway: bytes from listed_ + reach_ on were not checked for a NUL byte.
  if (!listing_ && listed_ < to - reach_) return plainCheck(std::max(from, listed_ + reach_), to);
  return nul;
}

bool KeywordHits::MatchesWithin(Offset p, Offset limit) const {
  for (std::size_t i = 0; i < matcher_.count(); ++i)
    if (static_cast<Offset>(matcher_.length(i)) <= limit - p && matcher_.MatchesAt(w_.at(p), i)) return true;
  return false;
}

KeywordHits::Offset KeywordHits::Scan(Offset from, Offset limit) const {
  if (from >= limit) return limit;
  return from + (matcher_.Next(w_.at(from), w_.at(limit)) - w_.at(from));
}

KeywordHits::Offset KeywordHits::Next(Offset from, Offset limit) {
  if (from < lastFrom_) return Scan(from, limit);  // the list only goes forward
  lastFrom_ = from;
  while (head_ < hits_.size() && hits_[head_] < from) ++head_;
  // Passed entries are erased only once they are many and outnumber the rest.
  if (head_ > 4096 && head_ * 2 > hits_.size()) {
    hits_.erase(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  const Offset listedTo = std::max(listed_, w_.base());
  for (std::size_t i = head_; i < hits_.size() && hits_[i] < limit; ++i)
    if (MatchesWithin(hits_[i], limit)) return hits_[i];
  // Positions from listedTo on are not listed yet.
  return Scan(std::max(from, listedTo), limit);
}

}  // namespace logven::engine
