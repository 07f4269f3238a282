#pragma once
// Writes bytes of whole lines (in one or several pieces) to a spool with every line end (CR, LF or
// CR LF) written as CR LF, and the last line ended too.
#include <string_view>

namespace logven::engine {

// Where CR LF text goes: a spool, or a buffer to be handed over later.
class CrLfText {
 public:
  virtual ~CrLfText() = default;
  // Appends bytes that already are whole lines ended by CR LF (or pieces of them, in order).
  virtual void AddCrLfText(std::string_view text) = 0;
};

// True when every line end in [p, e) is a CR LF and the bytes do not end with a CR (whose LF may
// follow in the next piece).
bool EndsAreCrLf(const char* p, const char* e);

class CrLfWriter {
 public:
  explicit CrLfWriter(CrLfText& out) : out_(out) {}
  void Feed(const char* b, const char* e);
  // Ends the last line when its line end was missing (the end of the file).
  void Finish();

 private:
  CrLfText& out_;
  bool afterCr_ = false;   // the last byte fed was a CR: an LF next belongs to it
  bool lineOpen_ = false;  // bytes of a line were fed without its end
};

}  // namespace logven::engine
