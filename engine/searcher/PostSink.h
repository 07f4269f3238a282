#pragma once
// What a searcher hands on: the posts it reports, in file order. The searcher decides what a post is;
// the sink decides where its lines and its shown line go.
#include <cstdint>
#include <optional>
#include <string_view>

#include "searcher/ByteSource.h"
#include "searcher/PostDate.h"

namespace logven::engine {

class PostSink {
 public:
  virtual ~PostSink() = default;
  // Bytes of the post's whole lines as read, any line ends (in one or several pieces).
  virtual void PostBytes(const char* begin, const char* end) = 0;
  // A post's bytes, all of them in one piece, shown in place at offset `at` of the source: a sink
  // told the source's file (LogShown) may refer to them there instead of copying them.
  virtual void PostBytesAt(const char* begin, const char* end, std::int64_t /*at*/) { PostBytes(begin, end); }
  // The file the source of the posts that follow shows in place (fd -1: none). Its descriptor is
  // open while the search of that source lasts.
  virtual void LogShown(ByteSource::ShownFile /*file*/) {}
  // The post is whole: the line the result list shows for it (a thread-tree post shows two), and the
  // date of its header when the sink takes dates (none otherwise).
  virtual void EndPost(std::string_view shown, std::optional<std::string_view> alsoShown,
                       std::optional<PostDate> date) = 0;
  // Whether the sink takes the dates of posts: a searcher reads none for a sink that does not.
  virtual bool TakesDates() const = 0;
  // The separator line after a two-line block that does not end the file.
  virtual void BlockSeparator() = 0;
};

}  // namespace logven::engine
