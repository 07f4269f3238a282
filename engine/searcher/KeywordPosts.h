#pragma once
// The keyword searcher: cuts the posts of one byte source by the request's layout and hands each post
// that passes the OR or AND rule (for NiftyTitles: every NIFTY header pair) to a sink, in file order.
// The source passes once through a sliding window; only the places where a keyword occurs are looked
// at closely.
#include <cstddef>
#include <cstdint>

#include "SearchRequest.h"
#include "matcher/KeywordMatcher.h"
#include "searcher/ByteSource.h"
#include "searcher/ByteWindow.h"
#include "searcher/PostReader.h"
#include "searcher/PostSink.h"

namespace logven::engine {

class KeywordPosts {
 public:
  KeywordPosts(const SearchRequest& request, const KeywordMatcher& matcher, std::size_t capacity,
               std::size_t maxCapacity)
      : request_(request), matcher_(matcher), window_(capacity, maxCapacity) {}

  // Starts on source and reads its first part; false when that read fails.
  bool Open(ByteSource& source) { return window_.Open(source); }
  // Searches the opened source to its end; false when it could not be read to its end (or a line is
  // longer than the window may grow). count: the posts handed to sink.
  bool Search(PostSink& sink, std::int64_t& count);

  ByteWindow& window() { return window_; }

 private:
  const SearchRequest& request_;
  const KeywordMatcher& matcher_;
  ByteWindow window_;
  PostReader reader_;
};

}  // namespace logven::engine
