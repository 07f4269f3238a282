#pragma once
// A file that text refers to by ranges: an unnamed temporary file that text is appended to and read
// back from, or a log searched in place whose bytes the text takes as they lie there. It is closed
// (a temporary file disappears) with its last owner: a spool and the text that refers to ranges of it
// share it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "FileIdentity.h"

namespace logven::engine {

class SpillFile {
 public:
  // A new file in TMPDIR (else /tmp); null when none can be made.
  static std::shared_ptr<SpillFile> Open();
  // A descriptor of its own for the log open at fd, noting the log's state now; null when none can be
  // made, and while kMostLogsHeld logs are held (a list of thousands of logs would use up the
  // descriptors a process may open: the posts of the others are copied).
  static std::shared_ptr<SpillFile> OfLog(int fd);
  static constexpr int kMostLogsHeld = 256;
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
  // A log's bytes are taken only while it still holds them: cut or rewritten since, it fails (EIO).
  bool CopyTo(std::uint64_t offset, std::uint64_t length, int to) const;

 private:
  // A log that was only added to since holds its earlier bytes still.
  bool LogUnchanged() const;

  static constexpr std::uint64_t kLargeSpill = std::uint64_t{64} << 20;  // closed on a thread of its own

  int fd_;
  std::optional<FileIdentity> log_;  // a log's state when it was searched
  std::uint64_t size_ = 0;
};

}  // namespace logven::engine
