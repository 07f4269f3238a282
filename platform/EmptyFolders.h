#pragma once
// Folders that the program's files made and that are empty again go with the last file: a folder
// and then each folder above it, as long as each is empty, stopping below `top` (which stays, as
// does anything that is not below it).
#include <string>

namespace logven::platform {

void removeEmptyFolders(const std::string& folder, const std::string& top);

// The folder part of a path ("" for a bare name).
std::string parentFolder(const std::string& path);

}  // namespace logven::platform
