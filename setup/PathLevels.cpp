#include "setup/PathLevels.h"

#include "engine/ShiftJis.h"

namespace logven::setup {

void SplitPathSegments(const std::string& path, std::vector<std::string>& list, char separator) {
  const bool pairLeadBytes = separator == '\\';
  std::string segment;
  for (size_t i = 0; i < path.size() && path[i] != '"'; ++i) {
    const char c = path[i];
    segment += c;
    if (pairLeadBytes && engine::IsLeadByte(static_cast<unsigned char>(c))) {
      if (i + 1 >= path.size() || path[i + 1] == '"') break;
      segment += path[++i];
      continue;
    }
    if (c == separator) {
      list.push_back(segment);
      segment.clear();
    }
  }
}

void BuildPathLevels(const std::string& path, std::vector<std::string>& list, char separator) {
  std::vector<std::string> segments;
  SplitPathSegments(path, segments, separator);
  std::string joined;
  for (size_t i = 0; i < segments.size(); ++i) {
    joined += segments[i];
    list.push_back(i == 0 ? segments[0] : YenCut(joined, separator));
  }
}

}  // namespace logven::setup
