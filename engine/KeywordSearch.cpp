#include "KeywordSearch.h"

#include "ReferenceSearch.h"

namespace logven::engine {

RunOutcome RunKeywordSearch(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out) {
  return reference::RunKeywordSearch(request, hooks, out);
}

}  // namespace logven::engine
