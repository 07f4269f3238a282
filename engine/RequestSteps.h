#pragma once
// Steps shared by the keyword and the thread-tree request checks.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "SearchRequest.h"

namespace logven::engine {

// A decimal integer in the 32-bit range: optional leading blanks, an optional sign, digits.
std::optional<std::int32_t> DecimalInt32(std::string_view text);

// The file checks: no entry gives NoRegisteredFiles; the select-all option selects every entry; then
// no selected entry gives NoSelectedFile (and the first entry is to be selected).
std::optional<RequestFailure> CheckFiles(std::vector<RegisteredEntry>& entries, bool selectAllAlways,
                                         SelectionChange& selection);

}  // namespace logven::engine
