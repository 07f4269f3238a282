// The keyword search run: every registered entry in list order; each selected file read whole, cut
// into lines and scanned; a line holding a keyword widened to its post, and each post that passes the
// OR or AND rule reported once.
#include <new>

#include "LinePosts.h"
#include "MatchText.h"
#include "ReferenceSearch.h"
#include "RunText.h"

namespace logven::reference {

namespace {

class FileScan {
 public:
  FileScan(const engine::SearchRequest& request, const Lines& lines, RunText& text)
      : request_(request), lines_(lines), text_(text) {}

  // The count of posts reported.
  std::int64_t Run() { return request_.layout == HostLayout::NiftyTitles ? Titles() : Keywords(); }

 private:
  bool Holds(std::string_view line, const std::string& keyword) {
    UpperTextInto(line, upper_);
    return FindText(keyword, upper_) > 0;
  }

  bool HoldsAny(std::string_view line) {
    for (const auto& keyword : request_.keywords)
      if (Holds(line, keyword)) return true;
    return false;
  }

  // Every keyword in some line of the post, each line searched by itself.
  bool PostHoldsAll(const PostSpan& post) {
    for (const auto& keyword : request_.keywords) {
      bool found = false;
      for (std::size_t i = post.first; i < post.end && !found; ++i) found = Holds(lines_[i], keyword);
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
      const std::uint64_t start = text_.resultBytes();
      for (std::size_t i = post->first; i < post->end; ++i) text_.Result(lines_[i]);
      text_.Summary(lines_[ShownLine(layout, *post)], start);
      if (layout == HostLayout::TwoLine && post->end != n) text_.Result(kBlockSeparator);
      ++count;
    }
    return count;
  }

  // Lines i and i+1 of every NIFTY header; no keyword is used.
  std::int64_t Titles() {
    std::int64_t count = 0;
    std::size_t i = 0;
    while (i < lines_.size()) {
      if (!IsNiftyHeader(lines_, i)) {
        ++i;
        continue;
      }
      const std::uint64_t start = text_.resultBytes();
      text_.Result(lines_[i]);
      text_.Result(lines_[i + 1]);
      text_.Summary(lines_[i], start);
      ++count;
      i += 2;
    }
    return count;
  }

  const engine::SearchRequest& request_;
  const Lines& lines_;
  RunText& text_;
  std::string upper_;
};

}  // namespace

Output KeywordSearch(const engine::SearchRequest& request, const Hooks& hooks, const FileBytes& bytes) {
  Output out;
  RunText text(out, hooks);
  // File start and end lines go to the result text too for TwoLine.
  const auto fileLine = [&](const std::string& line) {
    if (request.layout == HostLayout::TwoLine)
      text.Both(line);
    else
      text.Summary(line);
  };
  text.Both(StartLine(request.heading));
  for (const auto& entry : request.entries) {
    if (entry.selected) {
      LogText log;
      bool read = false;
      try {
        read = log.Read(bytes, entry);
      } catch (const std::bad_alloc&) {
      }
      if (!read) {
        out.end = End::Error;
        break;
      }
      fileLine(FileStartLine(FileName(entry)));
      std::int64_t count = 0;
      try {
        count = FileScan(request, log.lines(), text).Run();
      } catch (const std::bad_alloc&) {
        out.end = End::Error;
        break;
      }
      fileLine(FileEndLine(FileName(entry), count));
      out.total += count;
    }
    if (hooks.breakAfterEntry && hooks.breakAfterEntry()) {
      out.end = End::Break;
      break;
    }
  }
  if (out.end == End::Error) text.Both(kErrorLine);
  if (out.end == End::Break) text.Both(kBreakLine);
  text.Both(EndLine(request.heading, out.total));
  return out;
}

}  // namespace logven::reference
