#pragma once
// A part of a regular file mapped into memory, moved along the file as a search asks for bytes further
// on. Reading a mapped page that no longer has bytes behind it (another program truncated the file
// meanwhile) raises SIGBUS, which would end the process: the handler that the first region installs
// puts zero pages over the rest of that region instead and marks it lost, so that the reader sees NUL
// bytes there (where the text ends) and the region then reports the loss. Other SIGBUS signals go on
// to the handler that was there before (by default: the process ends, as it would have).
#include <cstddef>
#include <cstdint>

namespace logven::engine {

class MappedRegion {
 public:
  // fd: an open regular file, not owned. usable() is false when no region could be set up (too many
  // regions at once): the caller reads the file instead.
  explicit MappedRegion(int fd);
  ~MappedRegion();
  MappedRegion(const MappedRegion&) = delete;
  MappedRegion& operator=(const MappedRegion&) = delete;

  bool usable() const { return slot_ >= 0; }

  // The bytes [offset, offset + n) of the file, as many of them as the file holds (got, fewer at its
  // end; the size is looked up again when the request reaches past the size last seen). nullptr when
  // they cannot be mapped or a page of this region was lost.
  const char* Bytes(std::int64_t offset, std::size_t n, std::size_t& got);
  // True once a page mapped by this region was found gone.
  bool lost() const;

 private:
  void Unmap();

  int fd_;
  int slot_ = -1;
  char* map_ = nullptr;
  std::size_t mapSize_ = 0;
  std::int64_t mapOffset_ = 0;
  std::int64_t fileSize_ = 0;
};

}  // namespace logven::engine
