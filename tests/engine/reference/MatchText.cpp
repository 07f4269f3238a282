#include "MatchText.h"

namespace logven::reference {

bool BeginsDoubleByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

void UpperTextInto(std::string_view text, std::string& out) {
  out.assign(text);
  std::size_t i = 0;
  while (i < out.size()) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (BeginsDoubleByte(b)) {
      i += 2;  // one character: its second byte is never upper-cased on its own
      continue;
    }
    if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 'a' + 'A');
    ++i;
  }
}

std::size_t FindText(std::string_view needle, std::string_view text) {
  if (needle.empty() || text.empty()) return 0;
  // Every character start, from the first byte on, is a place where needle may begin.
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, needle.size()) == needle) return i + 1;
    i += BeginsDoubleByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return 0;
}

}  // namespace logven::reference
