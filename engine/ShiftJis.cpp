#include "ShiftJis.h"

namespace logven::engine {

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (IsLeadByte(b)) {
      ++i;  // the second byte keeps its case
    } else if (b >= 'a' && b <= 'z') {
      out[i] = static_cast<char>(b - 32);
    }
  }
  return out;
}

std::size_t FindText(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty()) return 0;
  std::size_t from = 0;
  std::size_t charStart = 0;  // a known character start at or before the next candidate
  while (true) {
    const std::size_t p = text.find(needle, from);
    if (p == std::string_view::npos) return 0;
    while (charStart < p) charStart += IsLeadByte(static_cast<unsigned char>(text[charStart])) ? 2 : 1;
    if (charStart == p) return p + 1;
    from = p + 1;
  }
}

}  // namespace logven::engine
