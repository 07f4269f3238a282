/*
 * Maps a moving window of a regular file and keeps a SIGBUS handler that turns a vanished page
 * into zeros rather than ending the process. Each MappedRegion claims one of a fixed set of slots
 * shared with the handler and publishes there the address range it maps. The handler, installed
 * once, matches the faulting address to a slot, maps zero pages over the rest of that range and
 * marks the slot lost, after which Bytes gives nullptr.
 */
#include "searcher/MappedRegion.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace logven::engine {

namespace {

// Large enough that mapping costs little against reading the bytes, small enough that the pages a run
// holds mapped (and counted in its resident memory) stay few.
constexpr std::size_t kRegion = std::size_t{8} << 20;
// At most this many regions exist at once; a constructor that finds every slot taken leaves slot_
// at -1.
constexpr int kSlots = 64;

// Where each region lies, for the handler: plain lock-free atomics, read safely inside a signal handler.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> lost{false};
};
Slot slots[kSlots];
std::uintptr_t pageSize = 4096;
struct sigaction previous {};
std::once_flag installed;

void OnBus(int sig, siginfo_t* info, void* context) {
  const auto addr = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Slot& slot : slots) {
    const std::uintptr_t begin = slot.begin.load();
    const std::uintptr_t end = slot.end.load();
    if (begin == 0 || addr < begin || addr >= end) continue;
    // From the faulting page to the region's end: MAP_FIXED replaces the file pages at the same
    // addresses, so the later munmap in Unmap still covers them.
    const std::uintptr_t page = addr & ~(pageSize - 1);
    void* zero =
        ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zero != MAP_FAILED) {
      slot.lost.store(true);
      return;  // the read that faulted runs again and finds zeros
    }
  }
  // Not a page of ours: what was there before.
  if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
    previous.sa_sigaction(sig, info, context);
    return;
  }
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
    return;
  }
  // There is no earlier handler to call, so the default action is restored and the raised SIGBUS
  // ends the process.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigemptyset(&plain.sa_mask);
  ::sigaction(SIGBUS, &plain, nullptr);
  ::raise(SIGBUS);  // delivered once this handler returns: the process ends as it would have
}

void Install() {
  // Set once before any region maps, so the handler rounds addresses with the real page size.
  pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBus;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previous);
}

}  // namespace

MappedRegion::MappedRegion(int fd) : fd_(fd) {
  std::call_once(installed, Install);
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    // Claims a free slot atomically, so two threads never take the same one.
    if (slots[i].taken.compare_exchange_strong(expected, true)) {
      slots[i].lost.store(false);
      slot_ = i;
      break;
    }
  }
}

MappedRegion::~MappedRegion() {
  Unmap();
  if (slot_ >= 0) {
    slots[slot_].lost.store(false);
    slots[slot_].taken.store(false);
  }
}

void MappedRegion::Unmap() {
  if (!map_) return;
  // Cleared before munmap so that a later fault at these addresses, once reused, is not taken for
  // this region's.
  slots[slot_].begin.store(0);
  slots[slot_].end.store(0);
  ::munmap(map_, mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
}

bool MappedRegion::lost() const {
  return slot_ >= 0 && slots[slot_].lost.load();
}

const char* MappedRegion::Bytes(std::int64_t offset, std::size_t n, std::size_t& got) {
  got = 0;
  if (slot_ < 0 || offset < 0 || lost()) return nullptr;
  if (offset + static_cast<std::int64_t>(n) > fileSize_) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return nullptr;
    fileSize_ = st.st_size;
  }
  const std::int64_t left = std::max<std::int64_t>(fileSize_ - offset, 0);
  got = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), left));
  // Past the end, a non-null pointer comes back with got 0, which tells the end of the file from a
  // failure.
  if (got == 0) {
    static const char none = 0;
    return &none;
  }
  if (map_ && offset >= mapOffset_ &&
      offset + static_cast<std::int64_t>(got) <= mapOffset_ + static_cast<std::int64_t>(mapSize_))
    return map_ + (offset - mapOffset_);
  Unmap();
  const auto page = static_cast<std::int64_t>(pageSize);
  // E.g. with 4096-byte pages, offset 10000 and got 100: start is 8192, the bytes needed end 1908
  // bytes in, which rounds up to 4096, so wanted is the 8 MiB region, then cut to the file's
  // rounded size beyond start.
  const std::int64_t start = offset & ~(page - 1);
  const auto roundUp = [page](std::int64_t v) { return (v + page - 1) & ~(page - 1); };
  const std::int64_t wanted = std::max<std::int64_t>(static_cast<std::int64_t>(kRegion),
                                                     roundUp(offset - start + static_cast<std::int64_t>(got)));
  const std::int64_t length = std::min(wanted, roundUp(fileSize_ - start));
  void* map = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_PRIVATE, fd_, start);
  if (map == MAP_FAILED) {
    got = 0;
    return nullptr;
  }
  map_ = static_cast<char*>(map);
  mapSize_ = static_cast<std::size_t>(length);
  mapOffset_ = start;
  // end is stored before begin because the handler skips a slot whose begin is 0, so it never
  // pairs a new begin with an old end.
  slots[slot_].end.store(reinterpret_cast<std::uintptr_t>(map_) + mapSize_);
  slots[slot_].begin.store(reinterpret_cast<std::uintptr_t>(map_));
  return map_ + (offset - mapOffset_);
}

}  // namespace logven::engine
