#pragma once
// Bytes in memory as the engine reads a file: what tests give SearchOptions::openSource.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "searcher/ByteSource.h"

namespace logven::testing {

// The bytes must outlive the source. inPlace: shows them in place (View), as a mapped file does, instead
// of copying them out; inFile too: the same bytes lie in an unnamed memory file, which the source
// shows as the file of its view, as a mapped log does.
class MemorySource : public engine::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, bool inPlace = false, bool inFile = false)
      : bytes_(bytes), inPlace_(inPlace) {
    if (!inPlace || !inFile) return;
    fd_ = ::memfd_create("log", MFD_CLOEXEC);
    for (std::size_t done = 0; fd_ >= 0 && done < bytes.size();) {
      const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (put <= 0) {
        ::close(fd_);
        fd_ = -1;
      } else {
        done += static_cast<std::size_t>(put);
      }
    }
  }
  ~MemorySource() override {
    if (fd_ >= 0) ::close(fd_);
  }
  MemorySource(const MemorySource&) = delete;
  MemorySource& operator=(const MemorySource&) = delete;

  std::int64_t Read(char* out, std::size_t n) override {
    const std::size_t take = std::min(n, bytes_.size() - at_);
    if (take > 0) std::memcpy(out, bytes_.data() + at_, take);
    at_ += take;
    return static_cast<std::int64_t>(take);
  }

  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override {
    if (offset < 0 || static_cast<std::size_t>(offset) > bytes_.size() ||
        n > bytes_.size() - static_cast<std::size_t>(offset))
      return false;
    if (n > 0) std::memcpy(out, bytes_.data() + offset, n);
    return true;
  }

  InPlace View(std::int64_t offset, std::size_t n) override {
    if (!inPlace_) return {};
    if (offset < 0 || static_cast<std::size_t>(offset) > bytes_.size()) return {true, nullptr, 0};
    return {true, bytes_.data() + offset, std::min(n, bytes_.size() - static_cast<std::size_t>(offset))};
  }
  ShownFile FileShown() const override { return fd_ >= 0 ? ShownFile{fd_, 0} : ShownFile{}; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool inPlace_;
  int fd_ = -1;
};

}  // namespace logven::testing
