#pragma once
// Where a searcher's bytes come from: a file, or whatever SearchOptions::openSource gives. Read goes on
// from where the last read stopped; ReadAt reads again bytes that were passed (a post that no longer lies in the
// window).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace logven::engine {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes from the current position into out: the count, 0 at the end, -1 on a failure.
  virtual std::int64_t Read(char* out, std::size_t n) = 0;
  // Exactly n bytes at offset; false when they cannot be read.
  virtual bool ReadAt(std::int64_t offset, char* out, std::size_t n) const = 0;
};

// A regular file read with plain reads (no mapping: a file that another program truncates meanwhile
// must not kill the process). nullptr when it cannot be opened or is a folder.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path);

// Another source that stops giving bytes once a run has stopped, so that a worker ahead of the run
// ends soon.
class StoppableSource : public ByteSource {
 public:
  StoppableSource(std::unique_ptr<ByteSource> inner, const std::atomic<bool>& stop)
      : inner_(std::move(inner)), stop_(stop) {}
  std::int64_t Read(char* out, std::size_t n) override { return stop_.load() ? -1 : inner_->Read(out, n); }
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override {
    return !stop_.load() && inner_->ReadAt(offset, out, n);
  }

 private:
  std::unique_ptr<ByteSource> inner_;
  const std::atomic<bool>& stop_;
};

}  // namespace logven::engine
