#include "sink/CrLfWriter.h"

#include <string_view>

#include "shiftjis/LineEnds.h"
#include "shiftjis/Simd.h"

namespace logven::engine {

// The line-end rule (shiftjis/LineEnds.h) specialised for the usual piece, whose every line already
// ends in CR LF: one pass of 64 bytes at a time says so, and the piece is then copied whole.
bool EndsAreCrLf(const char* p, const char* e) {
  if (p == e) return true;
  if (*p == '\n' || e[-1] == '\r') return false;
  // Each byte is a CR exactly when the byte after it is an LF.
  const simd::Bytes16 cr = simd::Splat('\r'), lf = simd::Splat('\n');
  const char* const last = e - 1;
  for (; last - p >= 64; p += 64) {
    const simd::Mask16 odd = ((simd::Load16(p) == cr) ^ (simd::Load16(p + 1) == lf)) |
                             ((simd::Load16(p + 16) == cr) ^ (simd::Load16(p + 17) == lf)) |
                             ((simd::Load16(p + 32) == cr) ^ (simd::Load16(p + 33) == lf)) |
                             ((simd::Load16(p + 48) == cr) ^ (simd::Load16(p + 49) == lf));
    if (simd::LanesOf(odd).any()) return false;
  }
  for (; last - p >= 16; p += 16)
    if (simd::LanesOf((simd::Load16(p) == cr) ^ (simd::Load16(p + 1) == lf)).any()) return false;
  for (; p < last; ++p)
    if ((*p == '\r') != (p[1] == '\n')) return false;
  return true;
}

void CrLfWriter::Feed(const char* b, const char* e) {
  if (b == e) return;
  if (afterCr_ && *b == '\n') ++b;  // the LF of a CR LF split between two pieces
  afterCr_ = false;
  if (EndsAreCrLf(b, e)) {  // the usual case: the bytes go on as they are, in one piece
    out_.AddCrLfText(std::string_view(b, static_cast<std::size_t>(e - b)));
    lineOpen_ = e[-1] != '\n';
    return;
  }
  // Runs of lines that already end in CR LF are copied in one piece.
  const char* run = b;
  const char* p = b;
  while (p < e) {
    const char* q = text::FindLineEnd(p, e);
    if (q == e) {
      lineOpen_ = true;
      break;
    }
    lineOpen_ = false;
    if (text::LineEndLength(q, e) == 2) {
      p = q + 2;
      continue;
    }
    out_.AddCrLfText(std::string_view(run, static_cast<std::size_t>(q - run)));
    out_.AddCrLfText("\r\n");
    if (*q == '\r' && q + 1 == e) afterCr_ = true;
    p = run = q + 1;
  }
  if (run < e) out_.AddCrLfText(std::string_view(run, static_cast<std::size_t>(e - run)));
}

void CrLfWriter::Finish() {
  if (lineOpen_) out_.AddCrLfText("\r\n");
  lineOpen_ = false;
  afterCr_ = false;
}

}  // namespace logven::engine
