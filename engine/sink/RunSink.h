#pragma once
// Where a run puts its lines: the summary (shown through the hook as it grows) and the result text.
// Posts from a searcher come in through PostSink; the run adds its own lines (start, file, break,
// error, end) directly.
#include <cstdint>
#include <memory>
#include <string_view>

#include "RunTypes.h"
#include "searcher/PostSink.h"
#include "sink/CrLfWriter.h"
#include "sink/LogRanges.h"
#include "sink/ResultLines.h"

namespace logven::engine {

class RunSink : public PostSink {
 public:
  // logRangeBytes: as SearchOptions says.
  RunSink(SearchOutput& out, const SearchHooks& hooks, std::size_t logRangeBytes = 0)
      : out_(out), hooks_(hooks), ranges_(out.result, logRangeBytes), post_(ranges_) {}

  // postStart: where the text of the post that line stands for begins in the result text.
  void Summary(std::string_view line, std::uint64_t postStart = kNotAPost) {
    out_.summary.AddLine(line);
    if (hooks_.summaryLineAdded) hooks_.summaryLineAdded(line);
    if (hooks_.summaryLineAddedAt) hooks_.summaryLineAddedAt(line, postStart);
  }
  void Result(std::string_view line) {
    ranges_.Flush();
    out_.result.AddLine(line);
  }
  void Both(std::string_view line) {
    Summary(line);
    Result(line);
  }
  // Bytes that already are whole lines ended by CR LF.
  void ResultCrLfText(std::string_view text) {
    ranges_.Flush();
    out_.result.AddCrLfText(text);
  }
  // Result text that lies in a temporary file: whole lines ended by CR LF.
  void ResultFileRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) {
    ranges_.Flush();
    out_.result.AddFileRange(file, offset, length);
  }
  std::uint64_t resultSize() const { return out_.result.size() + ranges_.held(); }

  // Reports the entry done, then reads the stop request.
  bool BreakAfterEntry() {
    if (hooks_.entryDone) hooks_.entryDone();
    return hooks_.stop.StopRequested();
  }

  void PostBytes(const char* begin, const char* end) override {
    if (!inPost_) postStart_ = resultSize();
    inPost_ = true;
    post_.Feed(begin, end);
  }
  void PostBytesAt(const char* begin, const char* end, std::int64_t at) override {
    const std::uint64_t start = resultSize();
    if (inPost_ || !ranges_.AddPost(begin, end, at)) return PostBytes(begin, end);
    postStart_ = start;
    inPost_ = true;
  }
  void LogShown(ByteSource::ShownFile file) override { ranges_.Show(file); }
  void EndPost(std::string_view shown, std::optional<std::string_view> alsoShown,
               std::optional<PostDate> date) override {
    if (!inPost_) postStart_ = resultSize();
    post_.Finish();
    inPost_ = false;
    Summary(shown, postStart_);
    if (alsoShown) Summary(*alsoShown, postStart_);
    PostDated(date, postStart_);
  }
  bool TakesDates() const override { return static_cast<bool>(hooks_.postDated); }
  // A reported post's date, for a post whose lines came in otherwise (from a part).
  void PostDated(std::optional<PostDate> date, std::uint64_t postStart) {
    if (hooks_.postDated) hooks_.postDated(date, postStart);
  }
  void BlockSeparator() override { Result(kBlockSeparator); }

 private:
  SearchOutput& out_;
  const SearchHooks& hooks_;
  LogRanges ranges_;  // posts taken as they lie in the log, before the spool
  CrLfWriter post_;
  bool inPost_ = false;
  std::uint64_t postStart_ = 0;
};

// The file name that result lines show for an entry.
inline std::string EntryName(const RegisteredEntry& entry) {
  return entry.shownName.empty() ? FileNameOf(entry.path) : entry.shownName;
}

}  // namespace logven::engine
