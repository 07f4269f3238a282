#include "KeywordSearch.h"

#include "StreamSearch.h"

namespace logven::engine {

RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out) {
  return stream::RunKeywordSearch(request, hooks, out);
}

}  // namespace logven::engine
