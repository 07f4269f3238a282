#include "SummaryOutput.h"

#include "ShiftJis.h"
#include "TextConvert.h"

namespace logven::cli {

namespace {
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

void Put(std::FILE* out, const std::string& text) { std::fwrite(text.data(), 1, text.size(), out); }
}  // namespace

bool EndsInsideCharacter(std::string_view line) {
  // The bytes after the last one that cannot start a character pair off from the front: the last byte
  // is left alone when an odd number of first-byte values end the line.
  std::size_t run = 0;
  while (run < line.size() && engine::IsLeadByte(static_cast<unsigned char>(line[line.size() - 1 - run]))) ++run;
  return run % 2 == 1;
}

void SummaryOutput::Add(std::string_view line) {
  if (EndsInsideCharacter(line)) {
    // Converted alone, so that its broken last character cannot take the line end with it.
    Flush();
    Put(out_, ShiftJisToUtf8(line));
    std::fputc('\n', out_);
    if (lineByLine_) std::fflush(out_);
    return;
  }
  block_.append(line);
  block_.push_back('\n');
  if (lineByLine_ || block_.size() >= kBlockBytes) Flush();
}

void SummaryOutput::Flush() {
  if (!block_.empty()) Put(out_, ShiftJisToUtf8(block_));
  block_.clear();
  std::fflush(out_);
}

}  // namespace logven::cli
