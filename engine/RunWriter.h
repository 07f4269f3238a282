#pragma once
// Where a run puts its lines: the summary (shown through the hook as it grows) and the result text.
#include <string_view>

#include "BreakFlag.h"
#include "KeywordSearch.h"
#include "ResultLines.h"

namespace logven::engine {

class RunWriter {
 public:
  RunWriter(SearchOutput& out, const SearchHooks& hooks) : out_(out), hooks_(hooks) {}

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
  TextSpool& result() { return out_.result; }

  // Lets pending events run, then reads the break flag.
  bool BreakAfterEntry() {
    if (hooks_.processPendingEvents) hooks_.processPendingEvents();
    return hooks_.breakRequested ? hooks_.breakRequested() : BreakRequested();
  }

 private:
  SearchOutput& out_;
  const SearchHooks& hooks_;
};

// The file name that result lines show for an entry.
inline std::string EntryName(const RegisteredEntry& entry) {
  return entry.shownName.empty() ? FileNameOf(entry.path) : entry.shownName;
}

}  // namespace logven::engine
