#include "searcher/KeywordPosts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "searcher/KeywordHits.h"
#include "searcher/PostBoundaries.h"
#include "searcher/PostDate.h"
#include "searcher/ShiftJisSink.h"
#include "searcher/WindowLines.h"
#include "shiftjis/LeadBytes.h"
#include "shiftjis/LineEnds.h"

namespace logven::engine {

namespace {

class FileScan : public WindowLines {
 public:
  FileScan(const SearchRequest& request, const KeywordMatcher& matcher, const LogForm& form, ByteWindow& window,
           PostReader& reader, PostSink& sink)
      : WindowLines(window), request_(request), layout_(request.layout), matcher_(matcher), form_(form),
        capacity_(window.capacity()), sink_(sink), dates_(sink.TakesDates()), reader_(reader) {
    if (layout_ != HostLayout::NiftyTitles) hits_.emplace(matcher, window);
  }

  // False when the file could not be read to its end.
  bool Run(std::int64_t& count) {
    count_ = 0;
    const bool ok = layout_ == HostLayout::NiftyTitles ? Titles() : Keywords();
    count = count_;
    return ok;
  }

 private:
  // ---- where posts begin ----
  // A line as the header rules read it. They look at ASCII bytes at the line's start, which every
  // encoding writes alike, and at its length in Shift-JIS: a line in another encoding is converted
  // (into slot) only when that length could fall on either side of limit, as its own bytes are never
  // fewer than its Shift-JIS ones nor more than three times as many.
  std::string_view RuleLine(std::string_view line, int slot, std::size_t limit) const {
    if (form_.shiftJis() || line.size() < limit || line.size() >= 3 * limit) return line;
    return form_.RuleLine(line, scratch_[slot]);
  }

  bool BeginsAt(Offset l) const {
    const std::string_view line = Line(l);
    switch (layout_) {
      case HostLayout::TwoLine:
        return RuleLine(line, 0, 6).size() >= 6;
      case HostLayout::Other:
        return IsOtherHeaderLine(line);
      case HostLayout::Bm:
      case HostLayout::Nifty:
      default: {
        const Offset next = NextLine(l);
        if (next >= End()) return false;  // no line after it
        if (layout_ == HostLayout::Bm) return IsBmHeaderPair(line, Line(next));
        return HasNiftyNumberPrefix(line) && IsNiftyHeaderPair(line, RuleLine(Line(next), 1, 21));
      }
    }
  }
  bool CountsAt(Offset s) const {
    if (layout_ != HostLayout::Bm) return true;
    return RuleLine(Line(NextLine(s)), 0, 20).size() >= 20;
  }

  // Passes over the whole lines from l on whose first byte rules out a post start (a NIFTY or その他
  // header line begins with a digit, a BM one with "-"), without the full test of each line and its
  // next; stops at any other line, or where the window holds no more whole lines.
  Offset PassPlainLines(Offset l) const {
    if (layout_ != HostLayout::Nifty && layout_ != HostLayout::Bm && layout_ != HostLayout::Other) return l;
    const bool bm = layout_ == HostLayout::Bm;
    const char* const from = w_.at(l);
    const char* const end = w_.at(End());
    if (const char* found = text::FindLineBeginningWithin(from, end, bm ? '-' : '0', bm ? '-' : '9'))
      return l + (found - from);
    // No such line: stop at the last line that is not whole, or after a CR at the edge (an LF may follow
    // in the next read), else at the end.
    if (from == end || end[-1] == '\n') return End();
    return l + (text::FindLineStart(end[-1] == '\r' ? end - 1 : end, from) - from);
  }

  // Records the last post start among the lines before keep that were not looked at yet.
  void ClassifyUpTo(Offset keep) {
    if (keep <= classified_) return;
    for (Offset l = PrevLine(keep);; l = PrevLine(l)) {
      if (BeginsAt(l)) {
        lastBegin_ = l;
        lastBeginCounts_ = CountsAt(l);
        break;
      }
      if (l <= classified_) break;
    }
    classified_ = keep;
  }

  void BeforeSlide(Offset keep) override { ClassifyUpTo(keep); }

  // ---- hits ----
  bool IsCharStartAt(Offset p) {
    Offset floor = w_.base();
    if (charMemo_ >= floor && charMemo_ <= p) floor = charMemo_;
    const bool start = form_.IsCharStart(w_.at(floor), w_.at(p));
    charMemo_ = start ? p : p + 1;
    return start;
  }

  // Marks every keyword that occurs in [from, to) (whole lines).
  void CollectKeywords(Offset from, Offset to) {
    while (from < to && found_ < matcher_.count()) {
      const Offset c = hits_->Next(from, to);
      if (c >= to) return;
      if (IsCharStartAt(c)) MarkAt(c, to);
      from = c + 1;
    }
  }
  void MarkAt(Offset c, Offset limit) {
    for (std::size_t i = 0; i < matcher_.count(); ++i)
      if (!seen_[i] && static_cast<Offset>(matcher_.length(i)) <= limit - c && matcher_.MatchesAt(w_.at(c), i)) {
        seen_[i] = true;
        ++found_;
      }
  }

  // ---- the keyword scan ----
  bool Keywords() {
    seen_.assign(matcher_.count(), false);
    Offset scan = w_.base();
    while (true) {
      const Offset c = hits_->Next(scan, End());
      if (c < End()) {
        if (!IsCharStartAt(c)) {
          scan = c + 1;
          continue;
        }
        if (!Post(c, scan)) return false;
        if (IsEof(scan)) return true;
        continue;
      }
      if (w_.atEnd()) return true;
      const Offset tail = End() - static_cast<Offset>(matcher_.maxLength()) + 1;
      if (tail > scan) scan = std::min(tail, End());
      if (!SlideTo(LineStartOf(scan))) return false;
    }
  }

  // The post (or block) that holds the hit at c; scan moves to its end.
  bool Post(Offset c, Offset& scan) {
    const Offset lk = LineStartOf(c);
    if (!EnsureLines(lk, 2, lk)) return false;
    Offset s = -1;
    bool counts = true;
    for (Offset l = lk; l >= classified_; l = PrevLine(l)) {
      if (BeginsAt(l)) {
        s = l;
        counts = CountsAt(l);
        break;
      }
      if (l == classified_ || l == w_.base()) break;
    }
    if (s < 0) {
      s = lastBegin_;
      counts = lastBeginCounts_;
    }
    const Offset afterK = NextLine(lk);
    if (s < 0) {  // above the first post: nothing to report
      classified_ = afterK;
      scan = afterK;
      return true;
    }
    Offset lastBegin = s;
    if (layout_ == HostLayout::TwoLine && afterK < End() && Line(afterK).size() >= 6) lastBegin = afterK;

    // Find the end: the next post start (TwoLine: the next long line from k+2 on).
    const bool matchAll = request_.matchAll;
    if (matchAll) {
      seen_.assign(matcher_.count(), false);
      found_ = 0;
      MarkAt(c, afterK);
    }
    Offset collected = c + 1;
    bool pinned = s >= w_.base();  // a post that began before the window is read again when reported
    Offset l = afterK;
    if (layout_ == HostLayout::TwoLine && !IsEof(l)) {
      if (!EnsureLines(l, 1, s)) return false;
      l = NextLine(l);
    }
    const int need = (layout_ == HostLayout::Nifty || layout_ == HostLayout::Bm) ? 2 : 1;
    Offset e;
    while (true) {
      l = PassPlainLines(l);
      if (matchAll && collected < l) {
        CollectKeywords(collected, l);
        collected = l;
      }
      if (pinned && l - s > static_cast<Offset>(capacity_ / 2)) pinned = false;
      if (!EnsureLines(l, need, pinned ? s : l)) return false;
      if (IsEof(l)) {
        e = l;
        break;
      }
      if (BeginsAt(l)) {
        e = l;
        break;
      }
      l = NextLine(l);
    }
    if (matchAll && collected < e) CollectKeywords(collected, e);

    if (counts && (!matchAll || found_ == matcher_.count())) {
      if (!Report(s, e)) return false;
    }
    scan = e;
    classified_ = e;
    lastBegin_ = lastBegin;
    lastBeginCounts_ = counts;
    return true;
  }

  // The date of a post from its first two lines, when the sink takes dates.
  std::optional<PostDate> DateOf(std::string_view first, std::string_view second) const {
    return dates_ ? PostDateOf(layout_, form_.RuleLine(first, scratch_[0]), form_.RuleLine(second, scratch_[1]))
                  : std::nullopt;
  }

  // Lines [s, e) and the shown line to the sink.
  bool Report(Offset s, Offset e) {
    if (s >= w_.base()) {
      sink_.PostBytesAt(w_.at(s), w_.at(e), s);
      const bool bm = layout_ == HostLayout::Bm;
      std::string_view second;
      if (bm || dates_) {
        const Offset l = NextLine(s);
        if (l < e) second = Line(l);
      }
      sink_.EndPost(bm ? second : Line(s), std::nullopt, DateOf(Line(s), second));
    } else {
      // The post began before the window: read it again from the source.
      if (!reader_.Read(w_, s, e, sink_, 2, firstLines_)) return false;
      sink_.EndPost(firstLines_[layout_ == HostLayout::Bm ? 1 : 0], std::nullopt,
                    DateOf(firstLines_[0], firstLines_[1]));
    }
    if (layout_ == HostLayout::TwoLine && !IsEof(e)) sink_.BlockSeparator();
    ++count_;
    return true;
  }

  // ---- NiftyTitles: the two header lines of every post ----
  bool Titles() {
    Offset l = w_.base();
    while (true) {
      if (!EnsureLines(l, 2, l)) return false;
      if (IsEof(l)) return true;
      if (BeginsAt(l)) {
        const Offset after = NextLine(NextLine(l));
        sink_.PostBytesAt(w_.at(l), w_.at(after), l);
        sink_.EndPost(Line(l), std::nullopt, DateOf(Line(l), Line(NextLine(l))));
        ++count_;
        l = after;
      } else {
        l = NextLine(l);
      }
    }
  }

  const SearchRequest& request_;
  const HostLayout layout_;
  const KeywordMatcher& matcher_;
  const LogForm& form_;
  mutable std::string scratch_[2];
  const std::size_t capacity_;
  PostSink& sink_;
  const bool dates_;  // the sink takes the dates of posts
  PostReader& reader_;
  std::vector<std::string> firstLines_;
  std::int64_t count_ = 0;
  Offset classified_ = 0;  // every line before it was looked at; lastBegin_ is the last post start there
  Offset lastBegin_ = -1;
  bool lastBeginCounts_ = true;
  Offset charMemo_ = -1;    // a known character start
  std::vector<bool> seen_;  // AND mode: keywords found in the post so far
  std::size_t found_ = 0;
  std::optional<KeywordHits> hits_;  // the keyword scan's positions, listed as the window reads
};

}  // namespace

bool KeywordPosts::Search(PostSink& sink, std::int64_t& count) {
  const LogForm form(encoding_, converters_);
  const KeywordMatcher& matcher = matchers_.For(encoding_);
  // Only bytes that reach the sink as they lie in the file may be taken from it later.
  sink.LogShown(form.shiftJis() ? window_.FileShown() : ByteSource::ShownFile{});
  // Bytes lost under the window's mapping after it showed them fail the file, however the scan ended.
  bool ok;
  if (form.shiftJis()) {
    ok = FileScan(request_, matcher, form, window_, reader_, sink).Run(count) && window_.intact();
  } else {
    ShiftJisSink converted(sink, form);
    ok = FileScan(request_, matcher, form, window_, reader_, converted).Run(count) && window_.intact();
  }
  sink.LogShown({});
  return ok;
}

}  // namespace logven::engine
