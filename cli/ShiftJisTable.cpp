#include "ShiftJisTable.h"

#include <cstring>

#include "ShiftJis.h"
#include "TextConvert.h"

namespace logven::cli {

namespace {

// The UTF-8 of one character alone as an entry; 0 when the text is not exactly one character of at
// most 3 bytes, or is the replacement character.
std::uint32_t EntryOf(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > 3 || utf8 == "\xEF\xBF\xBD") return 0;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length != utf8.size()) return 0;
  std::uint32_t entry = static_cast<std::uint32_t>(length) << 24;
  for (std::size_t i = 0; i < length; ++i) entry |= static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i])) << (8 * i);
  return entry;
}

// Converts the characters at once, each followed by an LF (which is never part of a character), and
// fills one entry for each; entries stay 0 when the pieces do not come back one for one.
template <class Fill>
void Ask(const std::vector<std::string>& characters, Fill fill) {
  std::string text;
  for (const auto& c : characters) text += c + '\n';
  const std::string utf8 = ShiftJisToUtf8(text);
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (std::size_t lf = utf8.find('\n'); lf != std::string::npos; lf = utf8.find('\n', from)) {
    pieces.push_back(std::string_view(utf8).substr(from, lf - from));
    from = lf + 1;
  }
  if (pieces.size() != characters.size() || from != utf8.size()) return;
  for (std::size_t i = 0; i < pieces.size(); ++i) fill(i, EntryOf(pieces[i]));
}

}  // namespace

ShiftJisTable::ShiftJisTable() : pairs_(std::size_t{1} << 16, 0) {
  std::vector<std::string> characters;
  std::vector<unsigned> codes;
  for (unsigned b = 0; b < 256; ++b) {
    if (b == '\n' || b == '\r' || engine::IsLeadByte(static_cast<unsigned char>(b))) continue;
    characters.emplace_back(1, static_cast<char>(b));
    codes.push_back(b);
  }
  Ask(characters, [&](std::size_t i, Entry e) { single_[codes[i]] = e; });
  printableAscii_ = true;
  for (unsigned b = 0x20; b < 0x80; ++b) printableAscii_ = printableAscii_ && single_[b] == ((1u << 24) | b);
  characters.clear();
  codes.clear();
  for (unsigned first = 0x81; first <= 0xFC; ++first) {
    if (!engine::IsLeadByte(static_cast<unsigned char>(first))) continue;
    for (unsigned second = 0x40; second <= 0xFC; ++second) {
      characters.push_back({static_cast<char>(first), static_cast<char>(second)});
      codes.push_back(first << 8 | second);
    }
  }
  Ask(characters, [&](std::size_t i, Entry e) { pairs_[codes[i]] = e; });
}

bool ShiftJisTable::Append(std::string_view line, std::string& out) const {
  const std::size_t before = out.size();
  out.resize(before + 3 * line.size() + 3);  // a character never takes more than 3 bytes a byte
  char* o = out.data() + before;
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  const auto* const end = p + line.size();
  constexpr std::uint64_t kSpaces = 0x2020202020202020u, kHighBits = 0x8080808080808080u;
  while (p < end) {
    if (printableAscii_ && end - p >= 8) {  // eight bytes from space to DEL stay as they are
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if ((((w - kSpaces) | w) & kHighBits) == 0) {
        std::memcpy(o, p, 8);
        o += 8;
        p += 8;
        continue;
      }
    }
    const bool pair = engine::IsLeadByte(*p);
    const Entry e = !pair ? single_[*p] : end - p >= 2 ? pairs_[static_cast<std::size_t>(*p) << 8 | p[1]] : 0;
    if (e == 0) {
      out.resize(before);
      return false;
    }
    o[0] = static_cast<char>(e & 0xFF);
    o[1] = static_cast<char>((e >> 8) & 0xFF);
    o[2] = static_cast<char>((e >> 16) & 0xFF);
    o += e >> 24;
    p += pair ? 2 : 1;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return true;
}

}  // namespace logven::cli
