#pragma once
// The numbers of rows and lines of a text, found in a thread of its own while the window already
// shows the text. It keeps one point every 64 rows (or every 64 KiB when rows are long): the bytes
// between two points are read again when a place between them is asked for. So a file of a billion
// bytes costs a few megabytes of index, and any row is found by reading at most 64 KiB.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "RowRules.h"

namespace logven::notepad {

class LineIndex {
 public:
  // The index reads text in its thread; the places asked for are found by reading walkText (the
  // asking thread's own way to the same bytes), text itself when there is none.
  LineIndex(std::shared_ptr<const ByteSource> text, CharSet chars, std::shared_ptr<const ByteSource> walkText = {});
  ~LineIndex();
  LineIndex(const LineIndex&) = delete;
  LineIndex& operator=(const LineIndex&) = delete;

  // Starts indexing in the background; build() does the same work at once (tests).
  void start();
  void build();
  // The text grew (a log being written): indexes the new bytes, in the background, from where the
  // index had ended. Only once the index is done (progress().done): it waits for its thread.
  void extend();

  struct Progress {
    std::int64_t bytes = 0;  // bytes read so far
    std::int64_t rows = 0;   // rows known (all rows once done)
    std::int64_t lines = 0;  // lines known (all lines once done)
    bool done = false;
  };
  Progress progress() const;

  // Row and line numbers (from 0) of a row start; none while the index has not reached it.
  struct Place {
    std::int64_t row = 0;
    std::int64_t line = 0;
  };
  std::optional<Place> placeOf(std::int64_t rowStart) const;
  // Where row number row, or the first row of line number line, begins; none while unknown, or
  // when the text has fewer.
  std::optional<std::int64_t> startOfRow(std::int64_t row) const;
  std::optional<std::int64_t> startOfLine(std::int64_t line) const;

 private:
  struct Point {
    std::int64_t offset = 0;
    std::int64_t row = 0;
    std::int64_t line = 0;
  };
  void run();
  // Steps rows from a point until stop says so; gives the point reached.
  template <typename Stop>
  Point walk(Point from, Stop stop) const;
  // The last published point that satisfies before, and whether the point asked for is known.
  template <typename Before>
  std::optional<Point> pointBefore(Before before, bool known) const;

  std::shared_ptr<const ByteSource> text_;
  std::shared_ptr<const ByteSource> walkText_;
  CharSet chars_;
  mutable std::mutex mutex_;
  std::vector<Point> points_;  // points_[0] is the text's start
  Point frontier_;             // the last row start published
  std::int64_t bytesDone_ = 0;
  bool done_ = false;
  struct Resume {
    Point at;
    Point lastPoint;
    std::int64_t skipLf = -1;
    std::int64_t base = 0;
  };
  Resume resume_;  // the run's own (its thread's)
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace logven::notepad
