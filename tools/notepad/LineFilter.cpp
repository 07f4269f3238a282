#include "LineFilter.h"

#include <algorithm>

#include "shiftjis/LineEnds.h"
#include "shiftjis/Utf8Char.h"

namespace logven::notepad {
namespace {

constexpr std::int64_t kChunk = 4 * 1024 * 1024;

// Counts the line ends in [p, end) (afterCr: the byte before p is a CR). Sets *lastEnd to the last
// line-end byte in the range (the LF of a CR LF included), or leaves it.
std::int64_t countLineEnds(const char* p, const char* end, bool afterCr, const char** lastEnd) {
  const auto n = static_cast<std::size_t>(end - p);
  const text::LineEndCount counted = text::CountLineEnds(p, n, afterCr);
  if (counted.last < n) *lastEnd = p + counted.last;
  return static_cast<std::int64_t>(counted.count);
}

}  // namespace

LineFilter::LineFilter(std::shared_ptr<const ByteSource> text, TextMatcher matcher)
    : text_(std::move(text)), matcher_(std::move(matcher)) {}

LineFilter::~LineFilter() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void LineFilter::start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void LineFilter::extend() {
  if (!done_) return;
  if (thread_.joinable()) thread_.join();
  done_ = false;
  thread_ = std::thread([this] { run(); });
}

std::vector<FilterHit> LineFilter::hitsFrom(std::size_t from) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (from >= hits_.size()) return {};
  return std::vector<FilterHit>(hits_.begin() + static_cast<std::ptrdiff_t>(from), hits_.end());
}

std::size_t LineFilter::hitCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hits_.size();
}

void LineFilter::publish(std::vector<FilterHit>& fresh, std::int64_t read) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hits_.insert(hits_.end(), fresh.begin(), fresh.end());
  }
  fresh.clear();
  read_ = read;
}

void LineFilter::run() {
  const std::int64_t size = text_->size();
  std::vector<FilterHit> fresh;
  if (matcher_.empty()) {
    covered_ = size;
    publish(fresh, size);
    done_ = true;
    return;
  }
  const auto overlap = static_cast<std::int64_t>(matcher_.maxLength()) - 1;
  std::vector<char> buffer(static_cast<std::size_t>(kChunk + overlap));
  std::int64_t line = resume_.line;            // the number of the line at pos
  std::int64_t lineStart = resume_.lineStart;  // where it begins
  std::int64_t listed = resume_.listed;        // the last line listed
  std::int64_t charFloor = lineStart;          // a character start at or before the next hit (Shift-JIS)
  bool afterCr = resume_.afterCr;              // the byte before pos is a CR
  // A later run looks at the last line again: a word may lie across the old end.
  for (std::int64_t pos = lineStart; pos < size && !stop_;) {
    const std::int64_t chunkEnd = std::min(size, pos + kChunk);
    const std::size_t got =
        text_->read(pos, buffer.data(), static_cast<std::size_t>(std::min(size, chunkEnd + overlap) - pos));
    if (got == 0) break;
    const char* base = buffer.data();
    const char* limit = base + got;
    const char* stopAt = base + std::min<std::int64_t>(chunkEnd - pos, static_cast<std::int64_t>(got));
    const char* p = base;
    auto countTo = [&](const char* to) {
      const char* lastEnd = nullptr;
      line += countLineEnds(p, to, afterCr, &lastEnd);
      if (lastEnd != nullptr) {
        lineStart = pos + (lastEnd - base) + 1;
        charFloor = lineStart;
      }
      if (to > p) afterCr = to[-1] == '\r';
      p = to;
    };
    while (p < stopAt) {
      const char* hit = matcher_.next(p, limit);
      if (hit >= stopAt) break;
      countTo(hit);
      const std::int64_t at = pos + (hit - base);
      bool starts = true;
      if (matcher_.chars() == CharSet::ShiftJis) {
        const char* floor = charFloor >= pos ? base + (charFloor - pos) : nullptr;
        const int answer = floor ? shiftJisCharStartIn(floor, hit, true) : -1;
        starts = answer < 0 ? isCharStartAt(*text_, CharSet::ShiftJis, lineStart, at) : answer == 1;
        if (starts) charFloor = at;
      } else {
        starts = !text::IsUtf8Continuation(static_cast<unsigned char>(*hit));
      }
      if (starts && line != listed) {
        fresh.push_back({line, lineStart});
        listed = line;
      }
      if (!starts) {
        countTo(hit + 1);
        continue;
      }
      // The rest of a listed line needs no look.
      countTo(text::FindLineEnd(hit, stopAt));
    }
    countTo(stopAt);
    pos += stopAt - base;
    publish(fresh, pos);
  }
  if (!stop_) {
    char before = '\0';
    if (lineStart > 0) text_->read(lineStart - 1, &before, 1);
    resume_ = {line, lineStart, listed, before == '\r'};
    covered_ = size;
  }
  publish(fresh, stop_ ? read_.load() : size);
  done_ = true;
}

}  // namespace logven::notepad
