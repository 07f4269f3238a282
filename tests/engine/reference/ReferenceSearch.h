#pragma once
// The plain engine, for tests only: each selected file read whole and cut into lines, every rule
// applied line by line exactly as stated. It is the yardstick that the engine is tested against.
#include "KeywordSearch.h"
#include "ThreadSearch.h"

namespace logven::engine {
namespace reference {

// Of the options only openSource counts: the bytes of the files, read whole.
RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out,
                            const SearchOptions& options = {});
ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out,
                              const SearchOptions& options = {});

}  // namespace reference
}  // namespace logven::engine
