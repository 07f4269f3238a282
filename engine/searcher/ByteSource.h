#pragma once
// Where a searcher's bytes come from: a file, or whatever SearchOptions::openSource gives. Read goes on
// from where the last read stopped; ReadAt reads again bytes that were passed (a post that no longer lies in the
// window). A source may also show its bytes in place (View), without a copy: a regular file does, through a
// mapping of the part the window needs.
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

  // Bytes shown in place: `given` false when the source has no such view (the caller reads instead);
  // else data points at min(n, bytes left) bytes from offset, valid until the next View, or data is
  // nullptr on a failure (the file could not be mapped, or it shrank under the mapping).
  struct InPlace {
    bool given = false;
    const char* data = nullptr;
    std::size_t size = 0;
  };
  // A source gives views from its first call on or never; Read and View are not mixed on one source.
  virtual InPlace View(std::int64_t /*offset*/, std::size_t /*n*/) { return {}; }

  // The file whose bytes View shows as they lie in it, for a caller that copies some of them later by
  // the kernel: its descriptor (the source's own, open while the source lives) and where the source's
  // offset 0 lies in it. fd -1 when the source shows no file's bytes in place.
  struct ShownFile {
    int fd = -1;
    std::int64_t shift = 0;
  };
  virtual ShownFile FileShown() const { return {}; }
};

// A file. A regular file that is not empty is shown in place through a mapping of a few MiB at a time
// (MappedRegion: a file that another program truncates meanwhile does not kill the process); any other
// is read with plain reads. nullptr when it cannot be opened or is a folder.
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
  InPlace View(std::int64_t offset, std::size_t n) override {
    InPlace view = inner_->View(offset, n);
    if (view.given && stop_.load()) view.data = nullptr;
    return view;
  }
  ShownFile FileShown() const override { return inner_->FileShown(); }

 private:
  std::unique_ptr<ByteSource> inner_;
  const std::atomic<bool>& stop_;
};

}  // namespace logven::engine
