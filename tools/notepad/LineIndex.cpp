#include "LineIndex.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "shiftjis/LineEnds.h"

namespace logven::notepad {
namespace {

constexpr std::int64_t kPointRows = 64;
constexpr std::int64_t kPointBytes = 64 * 1024;
constexpr std::size_t kBuffer = 4 * 1024 * 1024;

}  // namespace

LineIndex::LineIndex(std::shared_ptr<const ByteSource> text, CharSet chars, std::shared_ptr<const ByteSource> walkText)
    : text_(std::move(text)), walkText_(walkText ? std::move(walkText) : text_), chars_(chars) {
  points_.push_back(Point{});
}

LineIndex::~LineIndex() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void LineIndex::start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    // Behind the window: painting the first screen and answering keys come first.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    run();
  });
}

void LineIndex::build() {
  run();
}

// The same rows as rowAt() gives, one line end at a time: a line end closes the row, and a long
// line is cut first. Points are published after each buffer.
void LineIndex::run() {
  const ByteSource& text = *text_;
  const std::int64_t size = text.size();
  std::vector<char> buffer(kBuffer + 1);
  std::vector<Point> fresh;
  // Where the last run stopped (the start of the text at first).
  Point at = resume_.at;                 // the current row
  Point lastPoint = resume_.lastPoint;   // the last point recorded
  std::int64_t skipLf = resume_.skipLf;  // the LF of a CR LF whose CR was taken already

  auto newRow = [&](std::int64_t offset, bool newLine) {
    ++at.row;
    if (newLine) ++at.line;
    at.offset = offset;
    if (at.row - lastPoint.row >= kPointRows || at.offset - lastPoint.offset >= kPointBytes) {
      fresh.push_back(at);
      lastPoint = at;
    }
  };
  // The cuts of rowAt() before a line end (or the end of the text) at lineEnd.
  auto cutLongRows = [&](std::int64_t lineEnd) {
    while (true) {
      const std::int64_t m = cutMultipleAfter(at.offset);
      if (lineEnd <= m - 3) return;
      const std::int64_t cut = cutAt(text, chars_, at.offset, m);
      if (lineEnd <= cut) return;
      newRow(cut, false);
    }
  };
  auto publish = [&](std::int64_t bytes, bool done) {
    std::lock_guard<std::mutex> lock(mutex_);
    points_.insert(points_.end(), fresh.begin(), fresh.end());
    fresh.clear();
    frontier_ = at;
    bytesDone_ = bytes;
    done_ = done;
  };

  for (std::int64_t base = resume_.base; base < size;) {
    if (stop_) return;
    // One byte more than is scanned, to see the LF after a CR at the buffer's end.
    const std::size_t got = text.read(base, buffer.data(), kBuffer + 1);
    if (got == 0) break;
    const std::size_t n = std::min(got, kBuffer);
    text::ForEachLineEndByte(buffer.data(), n, [&](std::size_t i) {
      const std::int64_t e = base + static_cast<std::int64_t>(i);
      if (e == skipLf) return;
      cutLongRows(e);
      const auto length = static_cast<std::int64_t>(text::LineEndLength(&buffer[i], buffer.data() + got));
      if (length == 2) skipLf = e + 1;
      const std::int64_t next = e + length;
      newRow(next, true);
    });
    base += static_cast<std::int64_t>(n);
    publish(base, false);
  }
  cutLongRows(size);
  // A text that grows goes on from here: the cuts made are cuts of the longer line too.
  resume_ = Resume{at, lastPoint, skipLf, size};
  publish(size, true);
}

void LineIndex::extend() {
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!done_ || text_->size() <= bytesDone_) return;
    done_ = false;
  }
  start();
}

LineIndex::Progress LineIndex::progress() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return Progress{bytesDone_, frontier_.row + 1, frontier_.line + 1, done_};
}

template <typename Stop>
LineIndex::Point LineIndex::walk(Point from, Stop stop) const {
  while (!stop(from)) {
    const Row row = rowAt(*walkText_, chars_, from.offset);
    if (row.last) break;
    from.offset = row.next;
    ++from.row;
    if (row.endsLine) ++from.line;
  }
  return from;
}

template <typename Before>
std::optional<LineIndex::Point> LineIndex::pointBefore(Before before, bool known) const {
  if (!known) return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex_);
  // points_ is ordered in offset, row and line alike; the first point is the text's start.
  const auto it = std::partition_point(points_.begin() + 1, points_.end(), before);
  return *(it - 1);
}

std::optional<LineIndex::Place> LineIndex::placeOf(std::int64_t rowStart) const {
  bool known;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    known = rowStart <= frontier_.offset;
  }
  const auto from = pointBefore([rowStart](const Point& p) { return p.offset <= rowStart; }, known);
  if (!from) return std::nullopt;
  const Point at = walk(*from, [rowStart](const Point& p) { return p.offset >= rowStart; });
  if (at.offset != rowStart) return std::nullopt;  // not a row start
  return Place{at.row, at.line};
}

std::optional<std::int64_t> LineIndex::startOfRow(std::int64_t row) const {
  bool known;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    known = row >= 0 && row <= frontier_.row;
  }
  const auto from = pointBefore([row](const Point& p) { return p.row <= row; }, known);
  if (!from) return std::nullopt;
  return walk(*from, [row](const Point& p) { return p.row >= row; }).offset;
}

std::optional<std::int64_t> LineIndex::startOfLine(std::int64_t line) const {
  bool known;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    known = line >= 0 && line <= frontier_.line;
  }
  // A point on a later row of the line before would do, one on a later row of this line would not.
  const auto from = pointBefore([line](const Point& p) { return p.line < line; }, known);
  if (!from) return std::nullopt;
  return walk(*from, [line](const Point& p) { return p.line >= line; }).offset;
}

}  // namespace logven::notepad
