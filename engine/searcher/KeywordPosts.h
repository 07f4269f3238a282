#pragma once
// The keyword searcher: cuts the posts of one byte source by the request's layout and hands each post
// that passes the OR or AND rule (for NiftyTitles: every NIFTY header pair) to a sink, in file order.
// The source passes once through a sliding window; only the places where a keyword occurs are looked
// at closely. A log in UTF-8 or EUC-JP is searched in its own bytes with the keywords in its encoding
// (LogText.h); what is reported reaches the sink in Shift-JIS.
#include <cstddef>
#include <cstdint>

#include "SearchRequest.h"
#include "matcher/LogMatchers.h"
#include "searcher/ByteSource.h"
#include "searcher/ByteWindow.h"
#include "searcher/LogText.h"
#include "searcher/PostReader.h"
#include "searcher/PostSink.h"

namespace logven::engine {

class KeywordPosts {
 public:
  KeywordPosts(const SearchRequest& request, const LogMatchers& matchers, const TextConverters& converters,
               std::size_t capacity, std::size_t maxCapacity)
      : request_(request), matchers_(matchers), converters_(converters), window_(capacity, maxCapacity) {}

  // Starts on source, whose bytes are in encoding, and reads its first part; false when that read fails.
  bool Open(ByteSource& source, LogEncoding encoding = LogEncoding::ShiftJis) {
    encoding_ = encoding;
    return window_.Open(source);
  }
  // Searches the opened source to its end; false when it could not be read to its end (or a line is
  // longer than the window may grow). count: the posts handed to sink.
  bool Search(PostSink& sink, std::int64_t& count);

  ByteWindow& window() { return window_; }

 private:
  const SearchRequest& request_;
  const LogMatchers& matchers_;
  const TextConverters& converters_;
  LogEncoding encoding_ = LogEncoding::ShiftJis;
  ByteWindow window_;
  PostReader reader_;
};

}  // namespace logven::engine
