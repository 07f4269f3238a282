#pragma once
// The bytes of the text being shown, read in small windows: a file is never held whole in memory.
// Reading is safe from several threads at once (the line index and the find run in their own).
#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace logven::notepad {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::int64_t size() const = 0;
  // Copies the bytes [offset, offset + n) that exist into out; gives how many (short at the end).
  virtual std::size_t read(std::int64_t offset, char* out, std::size_t n) const = 0;
};

// What tells two states of a file on disk apart: a file replaced by renaming another over it has
// another inode; one rewritten in place has another size or time.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// An open file, read with pread. Keeps reading the file it opened even when another is renamed over
// its path, so what the window shows stays whole until the user reloads.
class FileSource : public ByteSource {
 public:
  // Null and a message (system's words) in *error when the file cannot be opened.
  static std::shared_ptr<FileSource> open(const std::string& path, std::string* error);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::int64_t size() const override { return size_; }
  std::size_t read(std::int64_t offset, char* out, std::size_t n) const override;
  const FileIdentity& identity() const { return identity_; }

 private:
  FileSource(int fd, const FileIdentity& identity) : fd_(fd), size_(identity.size), identity_(identity) {}
  int fd_;
  std::int64_t size_;
  FileIdentity identity_;
};

// The identity of whatever is at path now; size -1 when nothing is there.
FileIdentity identityOf(const std::string& path);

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
