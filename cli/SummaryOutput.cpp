#include "SummaryOutput.h"

#include "TextConvert.h"

namespace logven::cli {

namespace {
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

const ShiftJisTable& Table() {
  static const ShiftJisTable table;
  return table;
}
}  // namespace

SummaryOutput::SummaryOutput(std::FILE* out, bool lineByLine) : out_(out), lineByLine_(lineByLine), table_(Table()) {}

void SummaryOutput::Add(std::string_view line) {
  if (!table_.Append(line, block_)) block_ += ShiftJisToUtf8(line);
  block_.push_back('\n');
  if (lineByLine_ || block_.size() >= kBlockBytes) Flush();
}

void SummaryOutput::Flush() {
  if (!block_.empty()) std::fwrite(block_.data(), 1, block_.size(), out_);
  block_.clear();
  std::fflush(out_);
}

}  // namespace logven::cli
