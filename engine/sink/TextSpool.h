#pragma once
// A growing text of lines, each stored with CR LF after it, as the result file wants them. A small
// text stays in memory; past the memory limit it moves to an unnamed temporary file, so a search whose
// result is as large as its input still runs in bounded memory.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sink/CrLfWriter.h"

namespace logven::engine {

class TextSpool : public CrLfText {
 public:
  explicit TextSpool(std::size_t memoryLimit = std::size_t{1} << 20);
  ~TextSpool() override;
  TextSpool(const TextSpool&) = delete;
  TextSpool& operator=(const TextSpool&) = delete;

  // Appends line and CR LF.
  void AddLine(std::string_view line);
  // Appends bytes that already are whole lines ended by CR LF.
  void AddCrLfText(std::string_view text) override;

  std::uint64_t size() const { return size_; }
  // False once a write to the temporary file failed (disk full); the text is then incomplete.
  bool ok() const { return ok_; }

  // Writes the whole text to an open file descriptor; false on a write failure. A spilled text is
  // copied by the kernel where it can.
  bool CopyTo(int fd) const;
  // The lines back, without their CR LF (tests and small results).
  std::vector<std::string> Lines() const;
  // The whole text as bytes, CR LF included.
  std::string Text() const;

 private:
  void Spill();
  // The spilled bytes from offset on, then the buffer.
  bool CopyRest(int fd, off_t offset) const;

  std::size_t memoryLimit_;
  std::string buffer_;
  int fd_ = -1;  // temporary file once spilled
  std::uint64_t size_ = 0;
  bool ok_ = true;
};

}  // namespace logven::engine
