/*
 * File checks shared by both request kinds: the entries' selection is changed in place, and
 * selection reports the change to the list views for the window to apply.
 */
#include "RequestSteps.h"

#include <algorithm>

namespace logven::engine {

std::optional<RequestFailure> CheckFiles(std::vector<RegisteredEntry>& entries, bool selectAllAlways,
                                         SelectionChange& selection) {
  if (entries.empty()) return RequestFailure::NoRegisteredFiles;
  if (selectAllAlways) {
    for (auto& entry : entries) entry.selected = true;
    selection = SelectionChange::SelectAll;
  }
  // With select-all on this is never true, since an empty list returned earlier; the first entry
  // is not selected here, SelectFirst only reports it.
  if (std::none_of(entries.begin(), entries.end(), [](const auto& e) { return e.selected; })) {
    selection = SelectionChange::SelectFirst;
    return RequestFailure::NoSelectedFile;
  }
  return std::nullopt;
}

}  // namespace logven::engine
