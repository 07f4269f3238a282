#pragma once
// Every NIFTY post header of the files a search read, for the window that shows reported posts inside
// their threads: what links the posts (number, parent, RNo) and where each header lies, in flat arrays
// of 20 bytes a header (a run can report millions of posts). The author, title and date are read
// again from the file when a header is shown.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RunTypes.h"
#include "StopToken.h"
#include "ThreadTree.h"
#include "sink/SpillFile.h"

namespace logven::engine {

struct ThreadHeaders {
  static constexpr int kOffsetBits = 48;  // a place: the file's index in paths above, the offset below

  // One entry a header, in collection order (files in list order, lines in file order).
  std::vector<std::uint64_t> places;      // where the header's first line begins (PlaceOf)
  std::vector<std::uint32_t> keys;        // its group (an index in rnos) and message number (ThreadKey)
  std::vector<std::uint32_t> parents;     // the message number it answers, kNoParent for none
  std::vector<std::uint32_t> lineKeys;    // HeaderLineKey of its first line
  std::vector<std::int32_t> rnos;         // the RNo of each group
  std::vector<std::string> paths;         // the files read, in list order
  std::vector<std::uint32_t> unreadable;  // indexes in paths of the files that could not be read whole
  // The files whose places are those of a Shift-JIS text that is not on the disk (an archive's
  // members, logs in other encodings), each with that text as it was read.
  struct Copy {
    static constexpr std::int64_t kNoMember = -1;
    std::uint32_t file = 0;                 // index in paths (an archive's path for its members)
    std::int64_t member = kNoMember;        // its place among the archive's files, from 0
    std::shared_ptr<const SpillFile> text;  // holds the text at [base, base + length); null if not kept
    std::uint64_t base = 0, length = 0;
  };
  std::vector<Copy> copies;

  std::size_t size() const { return places.size(); }
  static std::uint64_t PlaceOf(std::uint32_t fileIndex, std::uint64_t offset) {
    return std::uint64_t{fileIndex} << kOffsetBits | offset;
  }
};

// A group and a message number as one key, ordered by group first (numbers take 17 bits).
constexpr std::uint32_t ThreadKey(std::uint32_t group, std::uint32_t number) {
  return group << 17 | number;
}
constexpr std::uint32_t NumberOfKey(std::uint32_t key) {
  return key & 0x1FFFF;
}
constexpr std::uint32_t GroupOfKey(std::uint32_t key) {
  return key >> 17;
}

// A short fingerprint of a first header line, by which a reported post finds its header.
std::uint32_t HeaderLineKey(std::string_view line);

// Notes the headers of one file after another into a ThreadHeaders: a header whose RNo cannot be read
// belongs to no thread, nor one of an RNo after the first kGroups the files name.
class ThreadHeaderNotes {
 public:
  explicit ThreadHeaderNotes(ThreadHeaders& into) : into_(into) {}
  // The header at offset of the file at fileIndex, its two lines.
  void Note(std::uint32_t fileIndex, std::uint64_t offset, std::string_view first, std::string_view second);
  // Room for this many headers in all, so that appending files copies each header once.
  void Reserve(std::size_t headers);
  // Appends the headers of one file noted apart (its own paths and groups) as the file at fileIndex,
  // and lets them go (its copy, if any, goes with them).
  void Append(std::uint32_t fileIndex, ThreadHeaders&& file);

 private:
  std::uint32_t GroupOf(std::int32_t rno);  // kGroups when there is no room for another

  static constexpr std::int32_t kSmallRnos = 4096;

  ThreadHeaders& into_;
  std::map<std::int32_t, std::uint32_t> groups_;
  std::vector<std::uint32_t> smallGroups_;  // by RNo below kSmallRnos: its group, kGroups for none yet
};

// Reads the headers of the selected entries, a file a core at once, into one set in list order. A stop
// request ends the pass early (with the headers of the files before the first one not read whole).
ThreadHeaders ReadThreadHeaders(const std::vector<RegisteredEntry>& entries, const SearchOptions& options = {},
                                StopToken stop = {});

// The fields of a NIFTY header for a person: after "number/count", the ID, the handle and the title,
// separated by blanks (the title keeps its own blanks).
struct HeaderFields {
  std::string_view id, handle, title;
};
HeaderFields NiftyHeaderFields(std::string_view first);

}  // namespace logven::engine
