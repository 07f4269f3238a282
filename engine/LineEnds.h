#pragma once
// Finding line ends fast, and writing lines with CR LF after each whatever their ends were.
#include <cstddef>

#include "TextSpool.h"

namespace logven::engine {

// The first CR or LF in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end);

// The start of the line that holds p, looking back no further than floor (a line start).
inline const char* FindLineStart(const char* p, const char* floor) {
  while (p > floor && p[-1] != '\r' && p[-1] != '\n') --p;
  return p;
}

// Feeds bytes of whole lines (in one or several pieces) to a spool with every line end (CR, LF or
// CR LF) written as CR LF, and the last line ended too.
class CrLfWriter {
 public:
  explicit CrLfWriter(TextSpool& out) : out_(out) {}
  void Feed(const char* b, const char* e);
  // Ends the last line when its line end was missing (the end of the file).
  void Finish();

 private:
  TextSpool& out_;
  bool afterCr_ = false;   // the last byte fed was a CR: an LF next belongs to it
  bool lineOpen_ = false;  // bytes of a line were fed without its end
};

}  // namespace logven::engine
