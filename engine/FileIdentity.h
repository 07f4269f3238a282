#pragma once
// What tells two states of a file on disk apart, for every part that asks whether a file is still
// the one it read or wrote: a file replaced by renaming another over it has another device or
// inode; one rewritten in place has another size or modification time.
#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace logven::engine {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;  // -1: nothing was there
  std::int64_t modifiedNs = 0;

  bool exists() const { return size >= 0; }
  // The same state of the same file (or nothing there both times).
  bool operator==(const FileIdentity&) const = default;
  // The same file, whatever has been written to it since.
  bool SameFile(const FileIdentity& other) const {
    return exists() && other.exists() && device == other.device && inode == other.inode;
  }
};

FileIdentity IdentityOf(const struct stat& st);
// Of whatever is at path now (links followed); size -1 when nothing is there.
FileIdentity IdentityOf(const std::string& path);

}  // namespace logven::engine
