#include "shiftjis/LeadBytes.h"

namespace logven::text {

std::size_t FindAtCharStart(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty()) return 0;
  std::size_t from = 0;
  std::size_t charStart = 0;  // a known character start at or before the next candidate
  while (true) {
    const std::size_t p = text.find(needle, from);
    if (p == std::string_view::npos) return 0;
    while (charStart < p) charStart += CharLength(text[charStart]);
    if (charStart == p) return p + 1;
    from = p + 1;
  }
}

}  // namespace logven::text
