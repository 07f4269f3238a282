/*
 * Keeps the text as ordered file ranges followed by an in-memory buffer; the buffer is flushed to
 * the spool's own temporary file before any range is added, so byte order holds. After a failed
 * write, ok_ stays false and size_ still counts later text.
 */
#include "sink/TextSpool.h"

#include "WriteAll.h"

namespace logven::engine {

namespace {
constexpr std::size_t kDirectWrite = std::size_t{64} << 10;
}  // namespace

TextSpool::TextSpool(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}

void TextSpool::AddLine(std::string_view line) {
  buffer_.append(line);
  buffer_.append("\r\n", 2);
  size_ += line.size() + 2;
  if (buffer_.size() >= memoryLimit_) Spill();
}

void TextSpool::AddCrLfText(std::string_view text) {
  size_ += text.size();
  // With the default 1 MiB limit and an empty buffer, a 300 KiB piece goes straight to the file; a
  // 30 KiB piece, under 64 KiB, is buffered.
  if (text.size() >= kDirectWrite && text.size() + buffer_.size() >= memoryLimit_ / 4) {
    // A large piece goes to the file as it is, without a copy through the buffer.
    Spill();
    if (ok_) AppendToOwnFile(text.data(), text.size());
    return;
  }
  buffer_.append(text);
  if (buffer_.size() >= memoryLimit_) Spill();
}

void TextSpool::AddFileRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) {
  size_ += length;
  Spill();  // what came before goes first
  if (ok_) AddRange(file, offset, length);
}

void TextSpool::AddRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) {
  if (length == 0) return;
  // A range that continues the last one in the same file extends it, so repeated spills of the own
  // file stay one range.
  if (!ranges_.empty() && ranges_.back().file == file && ranges_.back().offset + ranges_.back().length == offset) {
    ranges_.back().length += length;
    return;
  }
  ranges_.push_back({file, offset, length});
}

void TextSpool::Spill() {
  if (ok_ && !buffer_.empty()) AppendToOwnFile(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void TextSpool::AppendToOwnFile(const char* data, std::size_t size) {
  if (!own_) own_ = SpillFile::Open();
  // The offset is taken before Append, which grows size().
  const std::uint64_t at = own_ ? own_->size() : 0;
  if (!own_ || !own_->Append(data, size)) {
    ok_ = false;
    return;
  }
  AddRange(own_, at, size);
}

bool TextSpool::CopyTo(int fd) const {
  for (const Range& r : ranges_)
    if (!r.file->CopyTo(r.offset, r.length, fd)) return false;
  return WriteAll(fd, buffer_.data(), buffer_.size());
}

}  // namespace logven::engine
