#pragma once
// Bytes in memory as the engine reads a file: what tests give SearchOptions::openSource.
#include <cstring>
#include <string_view>

#include "searcher/ByteSource.h"

namespace logven::testing {

// The bytes must outlive the source.
class MemorySource : public engine::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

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

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace logven::testing
