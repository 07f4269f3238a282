#include <new>

#include "EntryRun.h"
#include "LinePosts.h"
#include "ReferenceSearch.h"
#include "ShiftJis.h"
#include "sink/RunSink.h"

namespace logven::engine::reference {

namespace {

class FileScan {
 public:
  FileScan(const SearchRequest& request, const Lines& lines, RunSink& writer)
      : request_(request), lines_(lines), writer_(writer) {}

  std::int64_t Run() { return request_.layout == HostLayout::NiftyTitles ? Titles() : Keywords(); }

 private:
  bool Holds(std::string_view line, const std::string& keyword) {
    UpperTextInto(line, upper_);  // reused buffer: no allocation per line
    return FindText(keyword, upper_) > 0;
  }

  bool HoldsAny(std::string_view line) {
    for (const auto& k : request_.keywords)
      if (Holds(line, k)) return true;
    return false;
  }

  bool PostHoldsAll(const PostSpan& post) {
    for (const auto& k : request_.keywords) {
      bool found = false;
      for (std::size_t i = post.first; i < post.end && !found; ++i) found = Holds(lines_[i], k);
      if (!found) return false;
    }
    return true;
  }

  std::int64_t Keywords() {
    const HostLayout layout = request_.layout;
    const std::size_t n = lines_.size();
    std::int64_t count = 0;
    std::size_t k = 0;
    while (k < n) {
      if (lines_[k].empty() || !HoldsAny(lines_[k])) {
        ++k;
        continue;
      }
      const auto post = PostHolding(layout, lines_, k);
      if (!post) {
        ++k;
        continue;
      }
      k = post->end;
      if (!PostCounts(layout, lines_, *post)) continue;
      if (request_.matchAll && !PostHoldsAll(*post)) continue;
      const std::uint64_t start = writer_.resultSize();
      for (std::size_t i = post->first; i < post->end; ++i) writer_.Result(lines_[i]);
      writer_.Summary(lines_[ShownLine(layout, *post)], start);
      if (layout == HostLayout::TwoLine && post->end != n) writer_.Result(kBlockSeparator);
      ++count;
    }
    return count;
  }

  std::int64_t Titles() {
    std::int64_t count = 0;
    for (std::size_t i = 0; i < lines_.size();) {
      if (!IsNiftyHeader(lines_, i)) {
        ++i;
        continue;
      }
      const std::uint64_t start = writer_.resultSize();
      writer_.Result(lines_[i]);
      writer_.Result(lines_[i + 1]);
      writer_.Summary(lines_[i], start);
      ++count;
      i += 2;
    }
    return count;
  }

  const SearchRequest& request_;
  const Lines& lines_;
  RunSink& writer_;
  std::string upper_;
};

}  // namespace

RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out,
                            const SearchOptions& options) {
  RunSink writer(out, hooks);
  LogText text;
  return RunOverEntries(
      request, writer,
      [&](std::size_t i) {
        try {
          return text.Read(options, request.entries[i]);
        } catch (const std::bad_alloc&) {
          return false;
        }
      },
      [&](std::size_t, std::int64_t& count) {
        try {
          count = FileScan(request, text.lines(), writer).Run();
          return true;
        } catch (const std::bad_alloc&) {
          return false;
        }
      });
}

}  // namespace logven::engine::reference
