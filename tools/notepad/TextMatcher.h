#pragma once
// Finding words in the bytes of a text by the rule of LOGVEN's search: ASCII letters match without
// regard to case (other characters exactly), and a match never begins on the second byte of a
// Shift-JIS character. Every case (Shift-JIS or UTF-8, letter case kept or not) goes through the
// search engine's own matcher, told which letters fold.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RowRules.h"

namespace logven::engine {
class KeywordMatcher;
}

namespace logven::notepad {

class TextMatcher {
 public:
  // Words as bytes in the text's own encoding; empty words and words holding a line end (which
  // can never match within a line) are left out.
  TextMatcher(const std::vector<std::string>& words, bool ignoreAsciiCase, CharSet chars);
  ~TextMatcher();
  TextMatcher(TextMatcher&&) noexcept;
  TextMatcher& operator=(TextMatcher&&) noexcept;

  bool empty() const { return words_.empty(); }
  CharSet chars() const { return chars_; }
  std::size_t maxLength() const { return maxLength_; }

  // The first p in [from, limit) where some word lies whole within [from, limit), or limit. Does
  // not look at character starts: that is the caller's test, made only at hits.
  const char* next(const char* from, const char* limit) const;
  // The length of the longest word that matches at p within limit; 0 when none does.
  std::size_t lengthAt(const char* p, const char* limit) const;

 private:
  std::vector<std::string> words_;  // upper-cased when letter case does not count
  bool ignoreCase_;
  CharSet chars_;
  std::size_t maxLength_ = 0;
  std::unique_ptr<engine::KeywordMatcher> engine_;
};

// The byte ranges [first, end) of a row where some word matches at a character start (the row
// begins at one); overlapping and touching matches are merged.
std::vector<std::pair<int, int>> matchSpans(const TextMatcher& matcher, std::string_view row);

}  // namespace logven::notepad
