#pragma once
// The NIFTY headers of one source noted from its bytes as a search reads them, so that the threads of
// its posts need no second read of the file: the bytes come in pieces of any size, in order, and each
// header is noted as ReadThreadHeaders notes it (a numbered line and the line after it; that line is
// never a first header line itself).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ThreadHeaders.h"
#include "searcher/ByteSource.h"

namespace logven::engine {

class HeaderScan {
 public:
  // The source's bytes [at, at + n). Bytes given before are passed over; after a gap the line under
  // way is forgotten. A NUL byte ends the source, as it ends a search's text.
  void Feed(std::int64_t at, const char* data, std::size_t n);
  // No byte follows the last one given: the last line counts without its line end.
  void End();
  // Memory ran out: the headers are let go, and no more are noted.
  void GiveUp();
  bool gaveUp() const { return gaveUp_; }

  // The headers noted: one file (index 0) with its own groups.
  ThreadHeaders& headers() { return headers_; }

 private:
  // A whole line at offset start.
  void Line(std::int64_t start, std::string_view line);
  // The line at p (the line under way, if any, goes on there): gives where the next one begins, or
  // nullptr when it does not end in the piece (it is kept). data: where the piece begins.
  const char* StepLine(const char* p, const char* end, const char* data, bool nul);
  // From the line start p with nothing awaited: the next line that begins with five digits and "/"; or
  // nullptr when none does before end (the last line is kept).
  const char* Numbered(const char* p, const char* end, const char* data);
  // The numbered line at l and the line after it: gives where the line after them begins, or nullptr
  // as StepLine does.
  const char* Pair(const char* l, const char* end, const char* data, bool nul);

  // Lines longer than this are neither header line (no header comes near it); only so much of a line
  // is kept while its end is awaited in the next piece.
  static constexpr std::size_t kLongestLine = 64 * 1024;

  ThreadHeaders headers_;
  ThreadHeaderNotes notes_{headers_};
  std::int64_t fed_ = 0;        // the bytes before it have been given
  std::int64_t lineStart_ = 0;  // where the line under way begins
  std::string partial_;         // the line under way, as far as it came in earlier pieces
  bool overlong_ = false;       // the line under way is longer than kLongestLine
  bool afterCr_ = false;        // the last byte given was a CR: an LF next belongs to its line end
  bool lost_ = false;           // the line under way began in a gap
  bool ended_ = false;
  bool gaveUp_ = false;
  std::string first_;  // a numbered line whose next line decides whether it begins a header
  std::int64_t firstStart_ = 0;
  bool awaitSecond_ = false;
};

// A source that shows the bytes its reader takes (in place or read) to a HeaderScan, in order. Bytes read
// again (ReadAt) are not shown twice. closed, when given, learns that the reader is done with it (the
// scan has all it will get).
class HeaderNotingSource : public ByteSource {
 public:
  HeaderNotingSource(std::unique_ptr<ByteSource> inner, HeaderScan& scan, std::function<void()> closed = {})
      : inner_(std::move(inner)), scan_(scan), closed_(std::move(closed)) {}
  ~HeaderNotingSource() override;

  std::int64_t Read(char* out, std::size_t n) override;
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override { return inner_->ReadAt(offset, out, n); }
  InPlace View(std::int64_t offset, std::size_t n) override;
  ShownFile FileShown() const override { return inner_->FileShown(); }

 private:
  void Show(std::int64_t at, const char* data, std::size_t n);

  std::unique_ptr<ByteSource> inner_;
  HeaderScan& scan_;
  std::function<void()> closed_;
  std::int64_t readTo_ = 0;  // where the next Read goes on
  bool failed_ = false;      // a read failed: the file's end was never seen
  bool ended_ = false;
};

}  // namespace logven::engine
