#include "HeaderScan.h"

#include <cstring>

#include "searcher/PostBoundaries.h"
#include "shiftjis/LineEnds.h"

namespace logven::engine {

void HeaderScan::Line(std::int64_t start, std::string_view line) {
  if (awaitSecond_) {
    awaitSecond_ = false;
    if (!overlong_ && IsNiftyHeaderPair(first_, line))
      notes_.Note(0, static_cast<std::uint64_t>(firstStart_), first_, line);
    return;
  }
  if (!overlong_ && HasNiftyNumberPrefix(line)) {
    first_.assign(line);
    firstStart_ = start;
    awaitSecond_ = true;
  }
}

void HeaderScan::Feed(std::int64_t at, const char* data, std::size_t n) {
  if (ended_ || at + static_cast<std::int64_t>(n) <= fed_) return;
  if (at > fed_) {  // bytes never given: the line under way is lost, and its next line with it
    partial_.clear();
    overlong_ = false;
    afterCr_ = false;
    awaitSecond_ = false;
    lost_ = true;
    fed_ = at;
  }
  const auto skip = static_cast<std::size_t>(fed_ - at);
  data += skip;
  n -= skip;
  bool nul = false;
  if (const void* zero = std::memchr(data, 0, n)) {
    n = static_cast<std::size_t>(static_cast<const char*>(zero) - data);
    nul = true;
  }
  const char* p = data;
  const char* const end = data + n;
  if (afterCr_ && p < end) {
    afterCr_ = false;
    if (*p == '\n') {
      ++p;
      ++lineStart_;
    }
  }
  while (p < end) {
    const char* q = text::FindLineEnd(p, end);
    if (q == end) {  // the line goes on in the next piece
      if (partial_.size() + static_cast<std::size_t>(end - p) > kLongestLine) {
        overlong_ = true;
      } else {
        partial_.append(p, end);
      }
      break;
    }
    if (lost_) {
      lost_ = false;
    } else if (partial_.empty() && !overlong_) {
      Line(lineStart_, std::string_view(p, static_cast<std::size_t>(q - p)));
    } else {
      if (!overlong_ && partial_.size() + static_cast<std::size_t>(q - p) <= kLongestLine) {
        partial_.append(p, q);
      } else {
        overlong_ = true;
      }
      Line(lineStart_, partial_);
    }
    partial_.clear();
    overlong_ = false;
    std::size_t step = 1;
    if (*q == '\r') {
      if (q + 1 < end) {
        step = q[1] == '\n' ? 2 : 1;
      } else if (!nul) {
        afterCr_ = true;
      }
    }
    p = q + step;
    lineStart_ = fed_ + (p - data);
  }
  fed_ += static_cast<std::int64_t>(n);
  if (nul) End();
}

void HeaderScan::End() {
  if (ended_) return;
  ended_ = true;
  if (!lost_ && (!partial_.empty() || overlong_)) Line(lineStart_, partial_);
  partial_ = {};
  first_ = {};
  awaitSecond_ = false;
}

HeaderNotingSource::~HeaderNotingSource() {
  if (ended_) scan_.End();
  inner_.reset();
  if (closed_) closed_();
}

std::int64_t HeaderNotingSource::Read(char* out, std::size_t n) {
  const std::int64_t got = inner_->Read(out, n);
  if (got < 0) {
    failed_ = true;
  } else if (got == 0) {
    ended_ = !failed_;
  } else {
    scan_.Feed(readTo_, out, static_cast<std::size_t>(got));
    readTo_ += got;
  }
  return got;
}

ByteSource::InPlace HeaderNotingSource::View(std::int64_t offset, std::size_t n) {
  const InPlace view = inner_->View(offset, n);
  if (!view.given) return view;
  if (!view.data) {
    failed_ = true;
  } else if (n > 0) {
    scan_.Feed(offset, view.data, view.size);
    if (view.size < n) ended_ = !failed_;
  }
  return view;
}

}  // namespace logven::engine
