/*
 * Builds the bracketed marker lines (start, file start, file end, end) by joining fixed text with
 * a heading, name or count, and takes a path's last part.
 */
#include "sink/ResultLines.h"

namespace logven::engine {

std::string StartLine(std::string_view heading) {
  return "[START - " + std::string(heading) + "]";
}

std::string FileStartLine(std::string_view fileName) {
  return std::string("[").append(fileName).append("]");
}

std::string FileEndLine(std::string_view fileName, std::int64_t count) {
  return "[/" + std::string(fileName) + " - " + std::to_string(count) + "]";
}

std::string EndLine(std::string_view heading, std::int64_t total) {
  return "[END - " + std::string(heading) + " - " + std::to_string(total) + "]";
}

std::string FileNameOf(std::string_view path) {
  // With no slash the whole path is the name; "logs/a.txt" gives "a.txt", and a path ending in a
  // slash gives an empty name.
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace logven::engine
