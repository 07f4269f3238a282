#pragma once
#include <string>

namespace logven::mainwin {

// A file (not a folder) at the native path.
bool IsExistingFile(const std::string& path);

}  // namespace logven::mainwin
