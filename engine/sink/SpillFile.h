#pragma once
// An unnamed temporary file that text is appended to and read back from. It disappears with its last
// owner: a spool and the text that refers to ranges of it share it.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace logven::engine {

class SpillFile {
 public:
  // A new file in TMPDIR (else /tmp); null when none can be made.
  static std::shared_ptr<SpillFile> Open();
  explicit SpillFile(int fd) : fd_(fd) {}
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  // Bytes appended so far.
  std::uint64_t size() const { return size_; }
  // Appends bytes at the end; false when the write failed (the file is then of no further use).
  bool Append(const char* data, std::size_t size);
  // Reads size bytes from offset; false when they cannot all be read.
  bool ReadAt(std::uint64_t offset, char* into, std::size_t size) const;
  // Writes the bytes [offset, offset + length) to the open descriptor to, by the kernel where it can.
  bool CopyTo(std::uint64_t offset, std::uint64_t length, int to) const;

 private:
  int fd_;
  std::uint64_t size_ = 0;
};

}  // namespace logven::engine
