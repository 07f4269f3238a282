#pragma once
// Bytes in memory as the engine reads a file: what tests give SearchOptions::openSource.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "searcher/ByteSource.h"

namespace logven::testing {

// The bytes must outlive the source. inPlace: shows them in place (View), as a mapped file does, instead
// of copying them out.
class MemorySource : public engine::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, bool inPlace = false) : bytes_(bytes), inPlace_(inPlace) {}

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

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool inPlace_;
};

}  // namespace logven::testing
