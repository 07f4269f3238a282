#pragma once
// The lines of a text that hold some of a list of words, found in a thread of its own while the
// window shows them as they come: each line once, with its number and where it begins. Words match
// by TextMatcher's rule (never from the second byte of a Shift-JIS character); lines end as the
// line index has them (CR LF, LF or CR alone).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TextMatcher.h"

namespace logven::notepad {

struct FilterHit {
  std::int64_t line = 0;   // from 0
  std::int64_t start = 0;  // the line's first byte
  bool operator==(const FilterHit&) const = default;
};

class LineFilter {
 public:
  LineFilter(std::shared_ptr<const ByteSource> text, TextMatcher matcher);
  ~LineFilter();
  LineFilter(const LineFilter&) = delete;
  LineFilter& operator=(const LineFilter&) = delete;

  // In a thread: start(), then take the hits as they come; run() does the same work at once.
  void start();
  void run();
  // The text grew (a log being written): looks at the new bytes in the background, from the start of
  // the last line it had seen on, and adds their hits. Only once done().
  void extend();
  // Bytes of the text looked at by a finished run (the text's size when it began).
  std::int64_t covered() const { return covered_; }
  void stop() { stop_ = true; }
  bool done() const { return done_; }
  // Bytes read so far, out of the text's size.
  std::int64_t bytesRead() const { return read_; }
  // The hits from number `from` on that were found so far.
  std::vector<FilterHit> hitsFrom(std::size_t from) const;
  std::size_t hitCount() const;

 private:
  void publish(std::vector<FilterHit>& fresh, std::int64_t read);

  // Where a later run goes on: the last line seen, which may grow, and whether it was listed.
  struct Resume {
    std::int64_t line = 0;       // its number
    std::int64_t lineStart = 0;  // where it begins
    std::int64_t listed = -1;    // the last line listed
    bool afterCr = false;        // the byte before lineStart is a CR
  };

  std::shared_ptr<const ByteSource> text_;
  TextMatcher matcher_;
  Resume resume_;  // the run thread's alone while it runs
  std::atomic<std::int64_t> covered_{0};
  mutable std::mutex mutex_;
  std::vector<FilterHit> hits_;
  std::atomic<std::int64_t> read_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace logven::notepad
