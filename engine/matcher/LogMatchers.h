#pragma once
// The request's keywords in each encoding the search reads in place: Shift-JIS as typed, UTF-8 and
// EUC-JP converted (their ASCII letters fold in every byte, as no ASCII byte is part of another
// character there). A keyword with no form in an encoding is never found in a log of it; in AND
// mode nothing is then found there, as for a keyword that holds a line end.
#include <string>
#include <vector>

#include "matcher/KeywordMatcher.h"
#include "searcher/LogText.h"

namespace logven::engine {

class LogMatchers {
 public:
  LogMatchers(const std::vector<std::string>& keywords, bool matchAll, const TextConverters& converters);
  const KeywordMatcher& For(LogEncoding encoding) const {
    return encoding == LogEncoding::Utf8 ? utf8_ : encoding == LogEncoding::EucJp ? euc_ : sjis_;
  }

 private:
  KeywordMatcher sjis_, utf8_, euc_;
};

}  // namespace logven::engine
