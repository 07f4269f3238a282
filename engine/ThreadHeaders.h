#pragma once
// Every NIFTY post header of the files a search read, for the window that shows reported posts inside
// their threads: what links the posts (number, parent, RNo) and where each header lies, in flat arrays
// (a run can report millions of posts). The author, title and date are read again from the file when
// a header is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RunTypes.h"
#include "StopToken.h"
#include "ThreadTree.h"

namespace logven::engine {

struct ThreadHeaders {
  std::vector<PostRecord> records;        // in collection order; fileIndex: index in paths; group: in rnos
  std::vector<std::uint64_t> places;      // where each header's first line begins in its file
  std::vector<std::uint32_t> lineKeys;    // HeaderLineKey of each header's first line
  std::vector<std::int32_t> rnos;         // the RNo of each group
  std::vector<std::string> paths;         // the files read, in list order
  std::vector<std::uint32_t> unreadable;  // indexes in paths of the files that could not be read whole
};

// A short fingerprint of a first header line, by which a reported post finds its header.
std::uint32_t HeaderLineKey(std::string_view line);

// Reads the headers of the selected entries in list order; a header whose RNo cannot be read belongs to
// no thread, nor one of an RNo after the first kGroups the files name. A stop request ends the pass early (with the
// headers read so far).
ThreadHeaders ReadThreadHeaders(const std::vector<RegisteredEntry>& entries, const SearchOptions& options = {},
                                StopToken stop = {});

// The fields of a NIFTY header for a person: after "number/count", the ID, the handle and the title,
// separated by blanks (the title keeps its own blanks).
struct HeaderFields {
  std::string_view id, handle, title;
};
HeaderFields NiftyHeaderFields(std::string_view first);

}  // namespace logven::engine
