#pragma once
// What LOGVEN tells its own text display (logven-notepad) beyond the file to open, as options that
// come before the file on its command line:
//   --keywords=HEX[,HEX...]  the words of the search that made the file, to highlight; each word is
//                            its Shift-JIS bytes in hexadecimal, so no byte can break the line
//   --at=OFFSET              the byte of the file to show first (where a post begins)
// Another editor named by the "Editor" setting never gets them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace logven::platform {

struct ViewerHints {
  std::vector<std::string> keywords;  // Shift-JIS bytes
  std::optional<std::int64_t> at;
  bool operator==(const ViewerHints&) const = default;
};

// The options for hints, one argument each; none for empty hints.
std::vector<std::string> viewerHintArguments(const ViewerHints& hints);

// Takes the options from the front of args (up to "--" or the first argument that is not one of
// them) and gives the hints; an option it cannot read sets *error (English, for the terminal) and is
// dropped.
ViewerHints takeViewerHints(std::vector<std::string>& args, std::string* error);

}  // namespace logven::platform
