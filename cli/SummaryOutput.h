#pragma once
// The summary lines on standard output, in UTF-8, one line each. Lines are converted in blocks: a run
// that reports millions of posts would spend most of its output time in the converter's work per call.
#include <cstdio>
#include <string>
#include <string_view>

namespace logven::cli {

class SummaryOutput {
 public:
  // lineByLine: every line goes out at once (a terminal); else lines wait in a block.
  SummaryOutput(std::FILE* out, bool lineByLine) : out_(out), lineByLine_(lineByLine) {}
  ~SummaryOutput() { Flush(); }
  SummaryOutput(const SummaryOutput&) = delete;
  SummaryOutput& operator=(const SummaryOutput&) = delete;

  // A summary line in Shift-JIS, without its line end.
  void Add(std::string_view line);
  // Converts and writes the lines kept so far, and flushes the stream.
  void Flush();

 private:
  std::FILE* out_;
  const bool lineByLine_;
  std::string block_;  // Shift-JIS lines, each ended by LF
};

// The lines converted as a block give what converting each line alone gives, as long as no line
// ends inside a character: true when the last byte of line is a first byte left without its second.
bool EndsInsideCharacter(std::string_view line);

}  // namespace logven::cli
