#include "ThreadSearch.h"

#include "ReferenceSearch.h"

namespace logven::engine {

ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out) {
  return reference::RunThreadSearch(request, hooks, out);
}

}  // namespace logven::engine
