/*
 * Groups posts by their place in the shown log. An open range grows while posts are adjacent. A
 * short run is copied until it reaches minRange_ and then becomes a range. Close or Flush hands
 * what is held to out_.
 */
#include "sink/LogRanges.h"

namespace logven::engine {

void LogRanges::Show(ByteSource::ShownFile shown) {
  Flush();
  file_ = shown.fd >= 0 ? SpillFile::OfLog(shown.fd) : nullptr;
  shift_ = shown.shift;
}

bool LogRanges::AddPost(const char* begin, const char* end, std::int64_t at) {
  const auto length = static_cast<std::uint64_t>(end - begin);
  // A post whose last line lacks CR LF, or that has any other line end, is refused so that the
  // caller writes it as bytes.
  if (!file_ || length < 2 || end[-2] != '\r' || end[-1] != '\n' || !EndsAreCrLf(begin, end)) return false;
  const auto where = static_cast<std::uint64_t>(at + shift_);
  if (rangeLength_ > 0 && rangeAt_ + rangeLength_ == where) {
    rangeLength_ += length;
    return true;
  }
  if (!copied_.empty() && copiedAt_ + copied_.size() == where) {
    if (copied_.size() + length < minRange_) {
      copied_.append(begin, end);
    } else {  // the run is long enough: its bytes are taken from the log instead
      rangeAt_ = copiedAt_;
      rangeLength_ = copied_.size() + length;
      copied_.clear();
    }
    return true;
  }
  // A short post that starts exactly where the last handed-out range ended still becomes a range,
  // continuing that range in the log instead of being copied.
  const bool joins = follows_ && followsAt_ == where && rangeLength_ == 0 && copied_.empty();
  Close();
  if (joins || length >= minRange_) {
    rangeAt_ = where;
    rangeLength_ = length;
  } else {
    copiedAt_ = where;
    copied_.assign(begin, end);
  }
  return true;
}

void LogRanges::AddCrLfText(std::string_view text) {
  Flush();
  out_.AddCrLfText(text);
}

void LogRanges::Close() {
  if (rangeLength_ > 0) {
    out_.AddFileRange(file_, rangeAt_, rangeLength_);
    follows_ = true;
    followsAt_ = rangeAt_ + rangeLength_;
    rangeLength_ = 0;
  } else if (!copied_.empty()) {
    out_.AddCrLfText(copied_);
    copied_.clear();
    follows_ = false;
  }
}

void LogRanges::Flush() {
  Close();
  follows_ = false;
}

}  // namespace logven::engine
