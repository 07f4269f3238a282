#pragma once
// Steps shared by the keyword and the thread-tree request checks.
#include <optional>
#include <vector>

#include "SearchRequest.h"

namespace logven::engine {

// The file checks: no entry gives NoRegisteredFiles; the select-all option selects every entry; then
// no selected entry gives NoSelectedFile (and the first entry is to be selected).
std::optional<RequestFailure> CheckFiles(std::vector<RegisteredEntry>& entries, bool selectAllAlways,
                                         SelectionChange& selection);

}  // namespace logven::engine
