#pragma once
// Writing a whole small file so that a reader sees the old file or the new one, never half of one
// (a temporary file beside it, then a rename).
#include <string>

namespace logven::platform {

bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace logven::platform
