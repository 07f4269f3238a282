#pragma once
// Finding line ends fast.
#include <cstddef>

namespace logven::engine {

// The first CR or LF in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end);

// The start of the line that holds p, looking back no further than floor (a line start).
inline const char* FindLineStart(const char* p, const char* floor) {
  while (p > floor && p[-1] != '\r' && p[-1] != '\n') --p;
  return p;
}

}  // namespace logven::engine
