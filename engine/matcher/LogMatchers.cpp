#include "matcher/LogMatchers.h"

#include <optional>

namespace logven::engine {

namespace {

// A keyword without a form stands as a line end: it can never lie within a line.
KeywordMatcher MatcherIn(const std::vector<std::string>& keywords, bool matchAll, const LogForm& form,
                         KeywordMatcher::Fold fold) {
  const LogEncoding bytes = form.encoding();
  std::vector<std::string> encoded;
  for (const auto& k : keywords) {
    const std::optional<std::string> e = form.Keyword(k);
    encoded.push_back(e ? *e : std::string("\n"));
  }
  // In AND mode a keyword that can never be found leaves no post to report; the files are still
  // read through.
  const KeywordMatcher probe(encoded, KeywordMatcher::Scan::Best, fold, bytes);
  if (matchAll && !probe.allUsable()) return KeywordMatcher({}, KeywordMatcher::Scan::Best, fold, bytes);
  return probe;
}

}  // namespace

LogMatchers::LogMatchers(const std::vector<std::string>& keywords, bool matchAll, const TextConverters& converters)
    : sjis_(MatcherIn(keywords, matchAll, LogForm(LogEncoding::ShiftJis, converters), KeywordMatcher::Fold::ShiftJis)),
      utf8_(MatcherIn(keywords, matchAll, LogForm(LogEncoding::Utf8, converters), KeywordMatcher::Fold::Ascii)),
      euc_(MatcherIn(keywords, matchAll, LogForm(LogEncoding::EucJp, converters), KeywordMatcher::Fold::Ascii)) {}

}  // namespace logven::engine
