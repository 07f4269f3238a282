/*
 * Converts each Shift-JIS summary line to UTF-8 into block_. The block is written once it reaches
 * 64 KiB, or after every line in line-by-line mode.
 */
#include "SummaryOutput.h"

#include "shiftjis/ShiftJisText.h"

namespace logven::cli {

namespace {
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;
}  // namespace

SummaryOutput::SummaryOutput(std::FILE* out, bool lineByLine) : out_(out), lineByLine_(lineByLine) {}

void SummaryOutput::Add(std::string_view line) {
  shiftjis::AppendShiftJisAsUtf8(line, block_);
  block_.push_back('\n');
  if (lineByLine_ || block_.size() >= kBlockBytes) Flush();
}

void SummaryOutput::Flush() {
  // The stream is flushed even when the block is empty.
  if (!block_.empty()) std::fwrite(block_.data(), 1, block_.size(), out_);
  block_.clear();
  std::fflush(out_);
}

}  // namespace logven::cli
