#pragma once
// The summary lines on standard output, in UTF-8, one line each. A run can report millions of posts:
// lines are converted into one reused buffer and go out in blocks.
#include <cstdio>
#include <string>
#include <string_view>

namespace logven::cli {

class SummaryOutput {
 public:
  // lineByLine: every line goes out at once (a terminal); else lines wait in a block.
  SummaryOutput(std::FILE* out, bool lineByLine);
  ~SummaryOutput() { Flush(); }
  SummaryOutput(const SummaryOutput&) = delete;
  SummaryOutput& operator=(const SummaryOutput&) = delete;

  // A summary line in Shift-JIS, without its line end.
  void Add(std::string_view line);
  // Writes the lines kept so far, and flushes the stream.
  void Flush();

 private:
  std::FILE* out_;
  const bool lineByLine_;
  std::string block_;  // UTF-8 lines, each ended by LF
};

}  // namespace logven::cli
