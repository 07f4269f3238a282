#pragma once
// The keyword search run (layouts Nifty, Bm, Other, TwoLine and NiftyTitles): reads each selected file,
// reports every post that passes the OR or AND rule once, and fills the summary and the result text.
#include "RunTypes.h"

namespace logven::engine {

// Runs request; the start line first, the end line last, the summary reported through the hooks as
// it grows, always on the calling thread and in file order, whatever the number of threads.
// Streams: memory stays bounded whatever the size of the files and of the result.
RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out,
                            const SearchOptions& options = {});

}  // namespace logven::engine
