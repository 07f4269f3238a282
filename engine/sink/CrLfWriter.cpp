#include "sink/CrLfWriter.h"

#include <string_view>

#include "searcher/LineEnds.h"

namespace logven::engine {

void CrLfWriter::Feed(const char* b, const char* e) {
  if (b < e && afterCr_ && *b == '\n') ++b;  // the LF of a CR LF split between two pieces
  afterCr_ = false;
  // Runs of lines that already end in CR LF are copied in one piece.
  const char* run = b;
  const char* p = b;
  while (p < e) {
    const char* q = FindLineEnd(p, e);
    if (q == e) {
      lineOpen_ = true;
      break;
    }
    lineOpen_ = false;
    if (*q == '\r' && q + 1 < e && q[1] == '\n') {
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
