#include "HeaderScan.h"

#include <cstring>
#include <new>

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

const char* HeaderScan::StepLine(const char* p, const char* end, const char* data, bool nul) {
  const char* q = text::FindLineEnd(p, end);
  if (q == end) {  // the line goes on in the next piece
    if (partial_.size() + static_cast<std::size_t>(end - p) > kLongestLine) {
      overlong_ = true;
    } else {
      partial_.append(p, end);
    }
    return nullptr;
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
  lineStart_ = fed_ + (q + step - data);
  return q + step;
}

const char* HeaderScan::Pair(const char* l, const char* end, const char* data, bool nul) {
  // Both lines whole in the piece (as nearly always): looked at in place.
  const char* q1 = text::FindLineEnd(l, end);
  if (q1 + 1 < end) {
    const char* second = q1 + text::LineEndLength(q1, end);
    const char* q2 = text::FindLineEnd(second, end);
    if (q2 < end) {
      const std::string_view first(l, static_cast<std::size_t>(q1 - l));
      const std::string_view next(second, static_cast<std::size_t>(q2 - second));
      if (IsNiftyHeaderPair(first, next)) notes_.Note(0, static_cast<std::uint64_t>(lineStart_), first, next);
      const char* after = q2 + text::LineEndLength(q2, end);
      if (*q2 == '\r' && after == end && !nul) afterCr_ = true;  // an LF may begin the next piece
      lineStart_ = fed_ + (after - data);
      return after;
    }
  }
  return StepLine(l, end, data, nul);  // line by line, across the end of the piece
}

const char* HeaderScan::Numbered(const char* p, const char* end, const char* data) {
  for (const char* from = p + 5; from < end;) {
    const auto* slash = static_cast<const char*>(std::memchr(from, '/', static_cast<std::size_t>(end - from)));
    if (!slash) break;
    const char* l = slash - 5;
    if ((l == p || text::IsLineEnd(l[-1])) && HasNiftyNumberPrefix(std::string_view(l, 6))) {
      lineStart_ = fed_ + (l - data);
      return l;
    }
    from = slash + 1;
  }
  // None: the last line is kept, as it may be one whose "/" is still to come.
  const char* tail = end;
  while (tail > p && !text::IsLineEnd(tail[-1])) --tail;
  if (tail > p && tail[-1] == '\r' && tail == end) afterCr_ = true;  // an LF may begin the next piece
  lineStart_ = fed_ + (tail - data);
  partial_.assign(tail, static_cast<std::size_t>(end - tail));  // a piece holds no line longer than the window
  overlong_ = partial_.size() > kLongestLine;
  if (overlong_) partial_.clear();
  return nullptr;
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
  while (p && p < end) {
    if (lost_ || awaitSecond_ || overlong_ || !partial_.empty()) {
      p = StepLine(p, end, data, nul);  // a line begun in the last piece, or a header's second line
    } else if ((p = Numbered(p, end, data)) != nullptr) {
      p = Pair(p, end, data, nul);  // only a line with "/" as its sixth byte may begin a header
    }
  }
  fed_ += static_cast<std::int64_t>(n);
  if (nul) End();
}

void HeaderScan::GiveUp() {
  End();
  headers_ = {};
  gaveUp_ = true;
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
    Show(readTo_, out, static_cast<std::size_t>(got));
    readTo_ += got;
  }
  return got;
}

void HeaderNotingSource::Show(std::int64_t at, const char* data, std::size_t n) {
  try {
    scan_.Feed(at, data, n);
  } catch (const std::bad_alloc&) {
    scan_.GiveUp();  // the search goes on without its file's headers
  }
}

ByteSource::InPlace HeaderNotingSource::View(std::int64_t offset, std::size_t n) {
  const InPlace view = inner_->View(offset, n);
  if (!view.given) return view;
  if (!view.data) {
    failed_ = true;
  } else if (n > 0) {
    Show(offset, view.data, view.size);
    if (view.size < n) ended_ = !failed_;
  }
  return view;
}

}  // namespace logven::engine
