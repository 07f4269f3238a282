#pragma once
// A sliding window over one byte source: its bytes in place when the source shows them (a mapped file),
// else read with large reads into one reusable buffer. The window always begins at a line start; a NUL
// byte ends the data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "searcher/ByteSource.h"

namespace logven::engine {

class ByteWindow {
 public:
  // capacity: the usual buffer size; maxCapacity: how far it may grow to hold one very long line.
  ByteWindow(std::size_t capacity, std::size_t maxCapacity);
  ~ByteWindow();
  ByteWindow(const ByteWindow&) = delete;
  ByteWindow& operator=(const ByteWindow&) = delete;

  // Starts on source and reads the first part; false when that read fails.
  bool Open(ByteSource& source);
  void Close();

  // The window holds the source's bytes [base(), end()) at data() + (offset - base()).
  const char* at(std::int64_t offset) const { return data_ + (offset - base_); }
  std::int64_t base() const { return base_; }
  std::int64_t end() const { return base_ + static_cast<std::int64_t>(size_); }
  // True when no byte follows end(): end of the source, or a NUL byte.
  bool atEnd() const { return atEnd_; }
  std::size_t capacity() const { return capacity_; }
  // False when bytes the window has shown were lost afterwards (the file shrank under its mapping):
  // a search that reached the end must still fail.
  bool intact() const;

  enum class Fill { More, Error, TooLong };
  // Drops the bytes before keepFrom (a line start, base() <= keepFrom <= end()) and reads more.
  // Gives More when bytes were added or the end was reached, Error on a read failure, TooLong when
  // keepFrom == base() and the buffer cannot grow any further.
  Fill Slide(std::int64_t keepFrom);

  // The file the window shows in place, its offsets those of the source (none when it reads).
  ByteSource::ShownFile FileShown() const {
    return inPlace_ && source_ ? source_->FileShown() : ByteSource::ShownFile{};
  }

  // Reads bytes of the source again (for a post that no longer lies in the window). Bytes a read
  // source (an archive's member, read from its start only) still has in the buffer come from there.
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const {
    if (inPlace_ || offset < base_ || offset + static_cast<std::int64_t>(n) > end())
      return source_->ReadAt(offset, out, n);
    std::memcpy(out, at(offset), n);
    return true;
  }

  // Called before the buffer first grows past its usual size in a source; false ends the read with
  // Error. A run of several files at once lets only one of them grow at a time.
  void SetGrowthGate(std::function<bool()> gate) { growthGate_ = std::move(gate); }

  // Looks at the bytes [from, to) just added (offsets; at(from) shows them) and gives where the text
  // ends: the offset of the first NUL byte among them, or to. A reader that scans every byte anyway
  // does this in the same pass; without one, the window looks for the NUL byte itself.
  using AddedCheck = std::function<std::int64_t(std::int64_t from, std::int64_t to)>;
  void SetAddedCheck(AddedCheck check) { addedCheck_ = std::move(check); }

 private:
  Fill ReadMore();
  Fill ShowMore();
  // Takes the bytes from size_ to `size`, ending the data at the first NUL byte among them.
  void TakeUpTo(std::size_t size);

  // Bytes in place are shown this many at a time (well under the core's cache).
  static constexpr std::size_t kRevealStep = 256 * 1024;

  std::size_t capacity_;
  std::size_t maxCapacity_;
  char* buffer_ = nullptr;      // malloc'd: a large buffer grows in place, without a second copy
  std::size_t allocated_ = 0;   // bytes the window may hold (the buffer's size, when reading)
  const char* data_ = nullptr;  // the buffer, or the source's bytes in place
  bool inPlace_ = false;
  std::int64_t base_ = 0;
  std::size_t size_ = 0;
  bool atEnd_ = true;
  ByteSource* source_ = nullptr;
  std::function<bool()> growthGate_;
  AddedCheck addedCheck_;
};

}  // namespace logven::engine
