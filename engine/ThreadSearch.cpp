#include "ThreadSearch.h"

#include "StreamSearch.h"

namespace logven::engine {

ThreadOutcome RunThreadSearch(const ThreadRequest& request, const SearchHooks& hooks, SearchOutput& out) {
  return stream::RunThreadSearch(request, hooks, out);
}

}  // namespace logven::engine
