#pragma once
// Finding line ends fast, and cutting a text into its lines.
#include <cstddef>
#include <string_view>
#include <vector>

namespace logven::engine {

// The first CR or LF in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end);

// The start of the line that holds p, looking back no further than floor (a line start).
inline const char* FindLineStart(const char* p, const char* floor) {
  while (p > floor && p[-1] != '\r' && p[-1] != '\n') --p;
  return p;
}

using Lines = std::vector<std::string_view>;

// The lines of a text, as views into it: a line ends at CR, at LF or at CR LF (the line end is not
// part of the line); a NUL byte ends the text; a line end at the very end adds no empty line.
Lines CutLines(std::string_view bytes);

}  // namespace logven::engine
