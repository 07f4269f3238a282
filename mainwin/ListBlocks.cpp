/*
 * Provides the mapped blocks behind BlockArray: each MappedBlock owns one anonymous private
 * mapping and unmaps it when destroyed or overwritten by a move, and NextBlockBytes chooses the
 * growing block sizes. Large blocks are over-mapped by one huge page so an aligned span of the
 * asked size can be cut out of them.
 */
#include "mainwin/ListBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace logven::mainwin {

namespace {
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kSmallBlocks = 5;  // 64 KiB to 1 MiB
constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

MappedBlock::MappedBlock(std::size_t bytes) : capacity_(bytes) {
  const bool large = bytes >= kLargeBlockBytes;
  const std::size_t mapped = large ? bytes + kHugePage : bytes;
  void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(p);
  if (large) {
    // Aligned to a huge page and marked for huge pages where the system allows them on request.
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    // E.g. at 0x7f0000101000 rounds up to 0x7f0000200000; the head before it and the tail past
    // aligned + bytes are unmapped, leaving exactly bytes mapped.
    const std::uintptr_t aligned = (at + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > at) ::munmap(p, aligned - at);
    const std::uintptr_t end = aligned + bytes;
    if (at + mapped > end) ::munmap(reinterpret_cast<void*>(end), at + mapped - end);
    data_ = reinterpret_cast<char*>(aligned);
    ::madvise(data_, bytes, MADV_HUGEPAGE);
  }
}

MappedBlock::~MappedBlock() {
  if (data_) ::munmap(data_, capacity_);
}

MappedBlock::MappedBlock(MappedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

MappedBlock& MappedBlock::operator=(MappedBlock&& other) noexcept {
  if (this != &other) {
    if (data_) ::munmap(data_, capacity_);
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

std::size_t NextBlockBytes(std::size_t blocks, std::size_t need) {
  // Blocks 0 to 4 get 64, 128, 256, 512 KiB and 1 MiB; later ones 4 MiB, and need raises either.
  const std::size_t usual = blocks < kSmallBlocks ? kFirstBlockBytes << blocks : kLargeBlockBytes;
  return std::max(usual, need);
}

}  // namespace logven::mainwin
