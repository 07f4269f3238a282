#pragma once
// A whole small file by its path's bytes (a path need not be UTF-8): read at once, or replaced so that
// a reader sees the old file or the new one, never half of one (a temporary file beside it, then a
// rename; a file that existed keeps its permissions).
#include <optional>
#include <string>

namespace logven::platform {

bool writeFileAtomically(const std::string& path, const std::string& bytes);

// The file's bytes; nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace logven::platform
