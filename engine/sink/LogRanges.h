#pragma once
// Posts whose bytes lie in a log exactly as the result text wants them (Shift-JIS, every line ended by
// CR LF) go to the text as ranges of the log rather than as copies: the result file then takes them
// from the log by the kernel, and a search that reports most of its logs writes their bytes once.
// Only runs of adjacent posts of at least minRange bytes (kMinRange unless told) become ranges; the
// bytes of shorter runs are copied, so that a result of many scattered posts keeps few ranges.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "searcher/ByteSource.h"
#include "sink/CrLfWriter.h"
#include "sink/SpillFile.h"

namespace logven::engine {

// Text that takes ranges of files besides bytes.
class RangeText : public CrLfText {
 public:
  // Appends the bytes [offset, offset + length) of file, whole lines ended by CR LF.
  virtual void AddFileRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) = 0;
};

class LogRanges : public CrLfText {
 public:
  static constexpr std::size_t kMinRange = std::size_t{64} << 10;

  // minRange: 0 for kMinRange.
  explicit LogRanges(RangeText& out, std::size_t minRange = 0)
      : out_(out), minRange_(minRange ? minRange : kMinRange) {}
  LogRanges(const LogRanges&) = delete;
  LogRanges& operator=(const LogRanges&) = delete;

  // The log the next posts lie in (fd -1: none). What is held for the last one goes out first.
  void Show(ByteSource::ShownFile shown);
  // Takes a whole post's bytes, which lie at `at` of the shown source; false when they cannot be
  // taken from the log (none shown, or a line end other than CR LF): then they go as bytes.
  bool AddPost(const char* begin, const char* end, std::int64_t at);
  // Other text: what is held goes out first.
  void AddCrLfText(std::string_view text) override;
  // Gives out what is held (before the text goes on elsewhere); the next post starts afresh.
  void Flush();
  // Gives out what is held; a post that follows the last range in the log still joins it.
  void Close();
  // Bytes taken and not yet given out: they come next in the text.
  std::uint64_t held() const { return copied_.size() + rangeLength_; }

 private:
  RangeText& out_;
  const std::size_t minRange_;
  std::shared_ptr<SpillFile> file_;
  std::int64_t shift_ = 0;  // where the source's offset 0 lies in the log
  std::string copied_;      // a run of adjacent posts still short of a range, from copiedAt_
  std::uint64_t copiedAt_ = 0;
  std::uint64_t rangeAt_ = 0;  // the open range: [rangeAt_, rangeAt_ + rangeLength_) of the log
  std::uint64_t rangeLength_ = 0;
  bool follows_ = false;  // the text ends with a range of the log that ends at followsAt_
  std::uint64_t followsAt_ = 0;
};

}  // namespace logven::engine
