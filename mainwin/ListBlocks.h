#pragma once
// Storage for lists that grow to millions of items while a search reports them (the result list's
// lines, where their posts begin): blocks that never move once written. Fresh memory costs a page
// fault and a page-table change for every 4 KiB, more than the copying itself on a virtual
// machine, so past the first few small blocks (64 KiB to 1 MiB, for a small result) each block is
// 4 MiB in huge pages where the system gives them on request: two faults instead of a thousand.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace logven::mainwin {

// One block of memory, mapped for the list alone.
class MappedBlock {
 public:
  explicit MappedBlock(std::size_t bytes);
  ~MappedBlock();
  MappedBlock(MappedBlock&& other) noexcept;
  MappedBlock& operator=(MappedBlock&& other) noexcept;
  MappedBlock(const MappedBlock&) = delete;
  MappedBlock& operator=(const MappedBlock&) = delete;

  char* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }

 private:
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
};

// The size of the block that follows blocks already taken (at least `need` bytes).
std::size_t NextBlockBytes(std::size_t blocks, std::size_t need = 0);

// An array that only grows at its end, in mapped blocks.
template <class T>
class BlockArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  void push_back(const T& value) {
    if (blocks_.empty() || size_ == firsts_.back() + blocks_.back().capacity() / sizeof(T)) {
      blocks_.emplace_back(NextBlockBytes(blocks_.size()));
      firsts_.push_back(size_);
    }
    reinterpret_cast<T*>(blocks_.back().data())[size_ - firsts_.back()] = value;
    ++size_;
  }
  T operator[](std::size_t i) const {
    const std::size_t b =
        static_cast<std::size_t>(std::upper_bound(firsts_.begin(), firsts_.end(), i) - firsts_.begin()) - 1;
    return reinterpret_cast<const T*>(blocks_[b].data())[i - firsts_[b]];
  }
  std::size_t size() const { return size_; }
  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    firsts_.clear();
    size_ = 0;
  }

 private:
  std::vector<MappedBlock> blocks_;
  std::vector<std::size_t> firsts_;  // the index of the first item of each block
  std::size_t size_ = 0;
};

}  // namespace logven::mainwin
