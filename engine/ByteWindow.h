#pragma once
// A sliding window over one file, read with large reads into one reusable buffer (no mapping: a file
// that another program truncates meanwhile must not kill the process). The window always begins at a
// line start; a NUL byte ends the data.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace logven::engine {

class ByteWindow {
 public:
  // capacity: the usual buffer size; maxCapacity: how far it may grow to hold one very long line.
  explicit ByteWindow(std::size_t capacity = std::size_t{16} << 20, std::size_t maxCapacity = std::size_t{40} << 20);
  ~ByteWindow();
  ByteWindow(const ByteWindow&) = delete;
  ByteWindow& operator=(const ByteWindow&) = delete;

  // Opens a regular file and reads the first part; false when it cannot be opened or read.
  bool Open(const std::string& path);
  void Close();

  // The window holds the file's bytes [base(), end()) at data() + (offset - base()).
  const char* at(std::int64_t offset) const { return buffer_.get() + (offset - base_); }
  std::int64_t base() const { return base_; }
  std::int64_t end() const { return base_ + static_cast<std::int64_t>(size_); }
  // True when no byte follows end(): end of file, or a NUL byte.
  bool atEnd() const { return atEnd_; }

  enum class Fill { More, Error, TooLong };
  // Drops the bytes before keepFrom (a line start, base() <= keepFrom <= end()) and reads more.
  // Gives More when bytes were added or the end was reached, Error on a read failure, TooLong when
  // keepFrom == base() and the buffer cannot grow any further.
  Fill Slide(std::int64_t keepFrom);

  // Reads bytes of the file directly (for a post that no longer lies in the window).
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const;

 private:
  Fill ReadMore();

  std::size_t capacity_;
  std::size_t maxCapacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t allocated_ = 0;
  std::int64_t base_ = 0;
  std::size_t size_ = 0;
  bool atEnd_ = true;
  int fd_ = -1;
};

}  // namespace logven::engine
