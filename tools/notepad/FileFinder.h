#pragma once
// Find through a whole text of any size, forwards or backwards from a place, in a thread of its own:
// the text is read a few megabytes at a time, the window shows how far the find has come and can
// stop it. Matches follow TextMatcher's rule.
#include <QRegularExpression>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "TextMatcher.h"

namespace logven::notepad {

struct FindRequest {
  std::string needle;  // bytes in the text's encoding
  bool ignoreAsciiCase = true;
  bool backward = false;
  bool wrap = true;
  // Forward: the first match that begins at or after from. Backward: the last match that ends at
  // or before from. With wrap, the find goes on from the other end of the text.
  std::int64_t from = 0;
  // A regular expression instead of the needle: matched line by line over the decoded text, so a
  // match begins at a character; valid() says whether it is one.
  QRegularExpression pattern;
};

struct FindResult {
  std::int64_t offset = -1;  // -1: no match (or stopped)
  std::int64_t length = 0;
  bool wrapped = false;
  bool stopped = false;
  bool found() const { return offset >= 0; }
};

class FileFinder {
 public:
  FileFinder(std::shared_ptr<const ByteSource> text, CharSet chars, FindRequest request);
  ~FileFinder();
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  // In a thread: start(), then poll done() and result(); stop() ends it early. done() stays false
  // for run() called directly.
  void start();
  void stop() { stop_ = true; }
  bool done() const { return done_; }
  // Share of the bytes to read that were read, 0 to 1.
  double progress() const;
  FindResult result() const;

  // The same work at once (tests, small texts).
  FindResult run();

 private:
  FindResult scanForward(std::int64_t lo, std::int64_t hi);
  FindResult scanBackward(std::int64_t lo, std::int64_t hi);
  // The regular expression's find in [lo, hi): the first match at or after from (forward), or the
  // last one that ends at or before hi.
  FindResult scanPattern(std::int64_t lo, std::int64_t hi, std::int64_t from, bool backward);
  FindResult runPattern();
  bool charStart(const char* buffer, std::int64_t bufferAt, const char* hit);
  void advance(std::int64_t bytes);

  std::shared_ptr<const ByteSource> text_;
  TextMatcher matcher_;
  FindRequest request_;
  std::atomic<std::int64_t> total_{1};
  std::atomic<std::int64_t> read_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::int64_t memo_ = -1;  // a character start found at the last hit
  mutable std::mutex mutex_;
  FindResult result_;
  std::thread thread_;
};

}  // namespace logven::notepad
