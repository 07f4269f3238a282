#pragma once
// The folders the installer creates, from the root down ("/home/u/VuVIRU32/LOGVEN/" gives "/",
// "/home", "/home/u", "/home/u/VuVIRU32", "/home/u/VuVIRU32/LOGVEN"), and the self-removal copy
// removes in the reverse order. The levels are the text library's rule (shiftjis/FolderPath.h); the
// installer's own part is that a double quote in the typed folder ends it.
#include <string>
#include <vector>

namespace logven::setup {

// Appends the levels of the folder that path names up to its last separator before any double quote.
void BuildPathLevels(const std::string& path, std::vector<std::string>& list);

}  // namespace logven::setup
