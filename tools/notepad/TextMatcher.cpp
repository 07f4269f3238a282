/*
 * Finds keyword hits in a row's bytes and turns them into highlight spans. The constructor filters
 * the words, upper-cases them when letter case is ignored, and passes them to the engine's
 * KeywordMatcher with the matching fold mode; next and lengthAt forward to that engine. matchSpans
 * walks a row from hit to hit, keeps only hits at Shift-JIS character starts, and merges spans
 * that overlap or touch.
 */
#include "TextMatcher.h"

#include <algorithm>

#include "engine/matcher/KeywordMatcher.h"
#include "shiftjis/AsciiCase.h"

namespace logven::notepad {
namespace {

std::string upperWord(const std::string& word, CharSet chars) {
  // In UTF-8 no ASCII byte is part of another character.
  return chars == CharSet::ShiftJis ? text::ShiftJisUpper(word) : text::AsciiUpper(word);
}

}  // namespace

TextMatcher::TextMatcher(const std::vector<std::string>& words, bool ignoreAsciiCase, CharSet chars)
    : ignoreCase_(ignoreAsciiCase), chars_(chars) {
  for (const std::string& word : words) {
    // Empty words and words holding CR or LF are dropped here, so they never reach the engine.
    if (word.empty() || word.find_first_of("\r\n") != std::string::npos) continue;
    words_.push_back(ignoreCase_ ? upperWord(word, chars) : word);
    maxLength_ = std::max(maxLength_, word.size());
  }
  using Fold = engine::KeywordMatcher::Fold;
  const Fold fold = !ignoreCase_ ? Fold::None : chars_ == CharSet::ShiftJis ? Fold::ShiftJis : Fold::Ascii;
  // When every word was dropped, engine_ stays null; next then returns limit and lengthAt returns
  // 0.
  if (!words_.empty())
    engine_ = std::make_unique<engine::KeywordMatcher>(words_, engine::KeywordMatcher::Scan::Best, fold);
}

TextMatcher::~TextMatcher() = default;
TextMatcher::TextMatcher(TextMatcher&&) noexcept = default;
TextMatcher& TextMatcher::operator=(TextMatcher&&) noexcept = default;

const char* TextMatcher::next(const char* from, const char* limit) const {
  return engine_ ? engine_->Next(from, limit) : limit;
}

std::size_t TextMatcher::lengthAt(const char* p, const char* limit) const {
  std::size_t longest = 0;
  if (!engine_) return longest;
  // A word is tried only when it is longer than the best so far and fits before limit. For
  // example, with the words "AB" and "ABC" at "ABCD", the result is 3.
  for (std::size_t i = 0; i < engine_->count(); ++i) {
    const std::size_t length = engine_->length(i);
    if (length > longest && static_cast<std::size_t>(limit - p) >= length && engine_->MatchesAt(p, i)) longest = length;
  }
  return longest;
}

std::vector<std::pair<int, int>> matchSpans(const TextMatcher& matcher, std::string_view row) {
  std::vector<std::pair<int, int>> spans;
  if (matcher.empty()) return spans;
  const char* begin = row.data();
  const char* end = begin + row.size();
  const char* charFloor = begin;  // a known character start at or before the next hit
  // charFloor only moves forward and steps by whole characters. A hit that it steps over lies
  // inside a character and is skipped.
  for (const char* p = begin; p < end;) {
    const char* hit = matcher.next(p, end);
    if (hit >= end) break;
    bool starts = true;
    if (matcher.chars() == CharSet::ShiftJis) {
      while (charFloor < hit) charFloor += text::CharLength(*charFloor);
      starts = charFloor == hit;
    }
    if (starts) {
      const int first = static_cast<int>(hit - begin);
      const int last = first + static_cast<int>(matcher.lengthAt(hit, end));
      // Touching spans merge as well: [0,3) followed by a hit at 3 of length 2 gives [0,5).
      if (!spans.empty() && spans.back().second >= first) {
        spans.back().second = std::max(spans.back().second, last);
      } else {
        spans.emplace_back(first, last);
      }
    }
    // Moving on by one byte still finds hits that start inside an earlier match: "AA" in "AAA"
    // hits at 0 and at 1, and these merge to [0,3).
    p = hit + 1;
  }
  return spans;
}

}  // namespace logven::notepad
