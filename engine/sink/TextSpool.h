#pragma once
// A growing text of lines, each stored with CR LF after it, as the result file wants them. A small
// text stays in memory; past the memory limit it moves to an unnamed temporary file, so a search whose
// result is as large as its input still runs in bounded memory. Text that already lies in another
// file (a file searched ahead of its turn, or a log whose posts are taken as they lie there) joins the
// text as a reference to its range, without being copied.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sink/LogRanges.h"
#include "sink/SpillFile.h"

namespace logven::engine {

class TextSpool : public RangeText {
 public:
  explicit TextSpool(std::size_t memoryLimit = std::size_t{1} << 20);
  TextSpool(const TextSpool&) = delete;
  TextSpool& operator=(const TextSpool&) = delete;

  // Appends line and CR LF.
  void AddLine(std::string_view line);
  // Appends bytes that already are whole lines ended by CR LF.
  void AddCrLfText(std::string_view text) override;
  // Appends the bytes [offset, offset + length) of file, whole lines ended by CR LF.
  void AddFileRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) override;

  std::uint64_t size() const { return size_; }
  // False once a write to the temporary file failed (disk full); the text is then incomplete.
  bool ok() const { return ok_; }

  // Writes the whole text to an open file descriptor; false on a write failure. Text in files is
  // copied by the kernel where it can.
  bool CopyTo(int fd) const;

 private:
  // A piece of the text that lies in a file.
  struct Range {
    std::shared_ptr<SpillFile> file;
    std::uint64_t offset;
    std::uint64_t length;
  };
  // Moves the buffer to the spool's own file.
  void Spill();
  // Appends bytes to the spool's own file (made at first need); on failure the spool is no longer ok.
  void AppendToOwnFile(const char* data, std::size_t size);
  void AddRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length);

  std::size_t memoryLimit_;
  std::vector<Range> ranges_;       // the text up to the buffer, in order
  std::string buffer_;              // the text after the ranges
  std::shared_ptr<SpillFile> own_;  // where the buffer goes when it is full
  std::uint64_t size_ = 0;
  bool ok_ = true;
};

}  // namespace logven::engine
