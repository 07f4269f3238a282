#pragma once
// The bytes of the text being shown, read in small windows: a file is never held whole in memory.
// Reading is safe from several threads at once (the line index and the find run in their own).
#include <sys/types.h>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileIdentity.h"

namespace logven::notepad {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::int64_t size() const = 0;
  // Copies the bytes [offset, offset + n) that exist into out; gives how many (short at the end).
  virtual std::size_t read(std::int64_t offset, char* out, std::size_t n) const = 0;
};

using engine::FileIdentity;

// Why a path could not be opened.
struct OpenFailure {
  enum Kind { None, Missing, Folder, NotRegular, System } kind = None;
  int errnum = 0;  // System: the error
};

// An open file, read with pread. Keeps reading the file it opened even when another is renamed over
// its path, so what the window shows stays whole until the user reloads.
class FileSource : public ByteSource {
 public:
  // Null, and why in *failure, when the path is no regular file or cannot be opened. Never waits:
  // a named pipe or a device is refused by what it is before anything opens it.
  static std::shared_ptr<FileSource> open(const std::string& path, OpenFailure* failure);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::int64_t size() const override { return size_; }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override;
  const FileIdentity& identity() const { return identity_; }
  // Takes in what was written at the end since (a log being captured): true when it grew.
  bool grow();
  // Takes in the bytes up to size, written at the end since by a writer that tells how far (a copy
  // being made): true when it grew.
  bool growTo(std::int64_t size);

 private:
  FileSource(int fd, const FileIdentity& identity) : fd_(fd), size_(identity.size), identity_(identity) {}
  int fd_;
  std::atomic<std::int64_t> size_;
  FileIdentity identity_;
};

// A whole regular file into bytes, by the same rules as FileSource::open.
OpenFailure readRegularFile(const std::string& path, std::string& bytes);

// The bytes of another source from offset on (a text after its byte-order mark).
class SliceSource : public ByteSource {
 public:
  SliceSource(std::shared_ptr<const ByteSource> base, std::int64_t offset) : base_(std::move(base)), offset_(offset) {}
  std::int64_t size() const override { return base_->size() > offset_ ? base_->size() - offset_ : 0; }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override {
    return base_->read(offset + offset_, out, n);
  }

 private:
  std::shared_ptr<const ByteSource> base_;
  std::int64_t offset_;
};

// The window's way to another source: the last blocks read are kept, so that stepping from row to
// row (each a small read) costs no system call. For one thread only.
class CachedSource : public ByteSource {
 public:
  explicit CachedSource(std::shared_ptr<const ByteSource> base) : base_(std::move(base)) {}
  std::int64_t size() const override { return base_->size(); }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override;
  // Forgets what was read (the file grew: its last block may have more now).
  void clear() const { blocks_.clear(); }

 private:
  static constexpr std::int64_t kBlock = 64 * 1024;
  static constexpr std::size_t kBlocks = 48;
  struct Block {
    std::int64_t index = -1;
    std::string bytes;
    std::uint64_t used = 0;
  };
  const Block& block(std::int64_t index) const;
  std::shared_ptr<const ByteSource> base_;
  mutable std::vector<Block> blocks_;
  mutable std::uint64_t clock_ = 0;
};

// Bytes held in memory (the text of the editor, tests).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override;

 private:
  std::string bytes_;
};

}  // namespace logven::notepad
