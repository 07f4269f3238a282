#pragma once
// A growing text of lines, each stored with CR LF after it, as the result file wants them. A small
// text stays in memory; past the memory limit it moves to an unnamed temporary file, so a search whose
// result is as large as its input still runs in bounded memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logven::engine {

class TextSpool {
 public:
  explicit TextSpool(std::size_t memoryLimit = std::size_t{1} << 20);
  ~TextSpool();
  TextSpool(const TextSpool&) = delete;
  TextSpool& operator=(const TextSpool&) = delete;

  // Appends line and CR LF.
  void AddLine(std::string_view line);
  // Appends bytes that already are whole lines ended by CR LF.
  void AddCrLfText(std::string_view text);

  std::uint64_t size() const { return size_; }
  std::uint64_t lineCount() const { return lines_; }
  // False once a write to the temporary file failed (disk full); the text is then incomplete.
  bool ok() const { return ok_; }

  // Writes the whole text to an open file descriptor; false on a write failure.
  bool CopyTo(int fd) const;
  // The lines back, without their CR LF (tests and small results).
  std::vector<std::string> Lines() const;
  // The whole text as bytes, CR LF included.
  std::string Text() const;

 private:
  void Spill();

  std::size_t memoryLimit_;
  std::string buffer_;
  int fd_ = -1;  // temporary file once spilled
  std::uint64_t size_ = 0;
  std::uint64_t lines_ = 0;
  bool ok_ = true;
};

}  // namespace logven::engine
