/*
 * Cuts the typed folder at its first double quote (or keeps all of it) and appends the text
 * library's folder levels of the rest.
 */
#include "setup/PathLevels.h"

#include <string_view>

#include "shiftjis/FolderPath.h"

namespace logven::setup {

void BuildPathLevels(const std::string& path, std::vector<std::string>& list) {
  const std::vector<std::string> levels = text::FolderLevels(std::string_view(path).substr(0, path.find('"')));
  list.insert(list.end(), levels.begin(), levels.end());
}

}  // namespace logven::setup
