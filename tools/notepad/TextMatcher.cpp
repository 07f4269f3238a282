#include "TextMatcher.h"

#include <algorithm>
#include <cstring>

#include "engine/ShiftJis.h"
#include "engine/matcher/KeywordMatcher.h"

namespace logven::notepad {
namespace {

char asciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

std::string upperWord(const std::string& word, CharSet chars) {
  if (chars == CharSet::ShiftJis) return engine::UpperText(word);
  std::string out = word;  // in UTF-8 no ASCII byte is part of another character
  std::transform(out.begin(), out.end(), out.begin(), asciiUpper);
  return out;
}

}  // namespace

TextMatcher::TextMatcher(const std::vector<std::string>& words, bool ignoreAsciiCase, CharSet chars)
    : ignoreCase_(ignoreAsciiCase), chars_(chars) {
  for (const std::string& word : words) {
    if (word.empty() || word.find_first_of("\r\n") != std::string::npos) continue;
    words_.push_back(ignoreCase_ ? upperWord(word, chars) : word);
    maxLength_ = std::max(maxLength_, word.size());
  }
  if (!words_.empty() && ignoreCase_ && chars_ == CharSet::ShiftJis)
    engine_ = std::make_unique<engine::KeywordMatcher>(words_);
}

TextMatcher::~TextMatcher() = default;
TextMatcher::TextMatcher(TextMatcher&&) noexcept = default;
TextMatcher& TextMatcher::operator=(TextMatcher&&) noexcept = default;

bool TextMatcher::matchesAt(const char* p, const std::string& word) const {
  if (!ignoreCase_) return std::memcmp(p, word.data(), word.size()) == 0;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (asciiUpper(p[i]) != word[i] && p[i] != word[i]) return false;
  return true;
}

const char* TextMatcher::next(const char* from, const char* limit) const {
  if (engine_) return engine_->Next(from, limit);
  const char* best = limit;
  for (const std::string& word : words_) {
    if (static_cast<std::size_t>(limit - from) < word.size()) continue;
    const char* last = std::min(best, limit - word.size() + 1);  // later starts cannot win
    if (!ignoreCase_) {
      const void* hit =
          ::memmem(from, static_cast<std::size_t>(last + word.size() - 1 - from), word.data(), word.size());
      if (hit != nullptr) best = std::min(best, static_cast<const char*>(hit));
      continue;
    }
    // The first byte in either case, then the whole word.
    const char first = word[0];
    const char other = (first >= 'A' && first <= 'Z') ? static_cast<char>(first + 32) : first;
    for (const char* p = from; p < last; ++p) {
      if ((*p == first || *p == other) && matchesAt(p, word)) {
        best = p;
        break;
      }
    }
  }
  return best;
}

std::size_t TextMatcher::lengthAt(const char* p, const char* limit) const {
  std::size_t longest = 0;
  for (const std::string& word : words_)
    if (word.size() > longest && static_cast<std::size_t>(limit - p) >= word.size() && matchesAt(p, word))
      longest = word.size();
  return longest;
}

std::vector<std::pair<int, int>> matchSpans(const TextMatcher& matcher, std::string_view row) {
  std::vector<std::pair<int, int>> spans;
  if (matcher.empty()) return spans;
  const char* begin = row.data();
  const char* end = begin + row.size();
  const char* charFloor = begin;  // a known character start at or before the next hit
  for (const char* p = begin; p < end;) {
    const char* hit = matcher.next(p, end);
    if (hit >= end) break;
    bool starts = true;
    if (matcher.chars() == CharSet::ShiftJis) {
      while (charFloor < hit) charFloor += engine::IsLeadByte(static_cast<unsigned char>(*charFloor)) ? 2 : 1;
      starts = charFloor == hit;
    }
    if (starts) {
      const int first = static_cast<int>(hit - begin);
      const int last = first + static_cast<int>(matcher.lengthAt(hit, end));
      if (!spans.empty() && spans.back().second >= first) {
        spans.back().second = std::max(spans.back().second, last);
      } else {
        spans.emplace_back(first, last);
      }
    }
    p = hit + 1;
  }
  return spans;
}

}  // namespace logven::notepad
