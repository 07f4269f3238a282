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
#include "sink/ResultLines.h"

namespace logven::engine {

class RunSink : public PostSink {
 public:
  RunSink(SearchOutput& out, const SearchHooks& hooks) : out_(out), hooks_(hooks), post_(out.result) {}

  // postStart: where the text of the post that line stands for begins in the result text.
  void Summary(std::string_view line, std::uint64_t postStart = kNotAPost) {
    out_.summary.AddLine(line);
    if (hooks_.summaryLineAdded) hooks_.summaryLineAdded(line);
    if (hooks_.summaryLineAddedAt) hooks_.summaryLineAddedAt(line, postStart);
  }
  void Result(std::string_view line) { out_.result.AddLine(line); }
  void Both(std::string_view line) {
    Summary(line);
    Result(line);
  }
  // Bytes that already are whole lines ended by CR LF.
  void ResultCrLfText(std::string_view text) { out_.result.AddCrLfText(text); }
  // Result text that lies in a temporary file: whole lines ended by CR LF.
  void ResultFileRange(const std::shared_ptr<SpillFile>& file, std::uint64_t offset, std::uint64_t length) {
    out_.result.AddFileRange(file, offset, length);
  }
  std::uint64_t resultSize() const { return out_.result.size(); }

  // Reports the entry done, then reads the stop request.
  bool BreakAfterEntry() {
    if (hooks_.entryDone) hooks_.entryDone();
    return hooks_.stop.StopRequested();
  }

  void PostBytes(const char* begin, const char* end) override {
    if (!inPost_) postStart_ = out_.result.size();
    inPost_ = true;
    post_.Feed(begin, end);
  }
  void EndPost(std::string_view shown, std::optional<std::string_view> alsoShown,
               std::optional<PostDate> date) override {
    if (!inPost_) postStart_ = out_.result.size();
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
  CrLfWriter post_;
  bool inPost_ = false;
  std::uint64_t postStart_ = 0;
};

// The file name that result lines show for an entry.
inline std::string EntryName(const RegisteredEntry& entry) {
  return entry.shownName.empty() ? FileNameOf(entry.path) : entry.shownName;
}

}  // namespace logven::engine
