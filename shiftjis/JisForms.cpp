#include "shiftjis/JisForms.h"

#include "shiftjis/LeadBytes.h"

namespace logven::text {

bool ShiftJisToJis(unsigned char lead, unsigned char trail, unsigned& r, unsigned& c) {
  if (!IsLeadByte(lead) || !IsTrailByte(trail) || lead >= 0xF0) return false;
  const unsigned base = lead <= 0x9F ? lead - 0x81u : lead - 0xC1u;
  r = base * 2 + 1;
  if (trail >= 0x9F) {
    r += 1;
    c = trail - 0x9Eu;
  } else {
    c = trail - 0x3Fu - (trail >= 0x80 ? 1u : 0u);
  }
  return r >= 1 && r <= 94 && c >= 1 && c <= 94;
}

bool IsEucCharStart(const char* floor, const char* p) {
  // Read backwards, as for Shift-JIS: the bytes 0xA1..0xFE right before p come in pairs from the
  // first byte before them, unless that byte is 0x8E (one byte of a katakana follows it) or 0x8F
  // (two bytes follow it). Only a search's hits are looked at this way, never the whole text.
  const char* q = p;
  while (q > floor && static_cast<unsigned char>(q[-1]) >= 0xA1) --q;
  const auto run = static_cast<std::size_t>(p - q);
  if (q == floor) return run % 2 == 0;
  const auto before = static_cast<unsigned char>(q[-1]);
  if (before == 0x8E) return run % 2 == 1;
  if (before == 0x8F) return run >= 2 && run % 2 == 0;
  return run % 2 == 0;
}

bool ShiftJisToEuc(std::string_view sjis, std::string& out) {
  for (std::size_t i = 0; i < sjis.size();) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
    } else if (b >= 0xA1 && b <= 0xDF) {
      out += '\x8E';
      out += static_cast<char>(b);
      ++i;
    } else {
      unsigned r = 0, c = 0;
      if (i + 1 >= sjis.size() || !ShiftJisToJis(b, static_cast<unsigned char>(sjis[i + 1]), r, c)) return false;
      out += static_cast<char>(r + 0xA0);
      out += static_cast<char>(c + 0xA0);
      i += 2;
    }
  }
  return true;
}

namespace {
constexpr bool IsEucByte(unsigned char b) {
  return b >= 0xA1 && b <= 0xFE;
}
}  // namespace

std::size_t EucToShiftJis(std::string_view in, std::string& out, bool last) {
  std::size_t i = 0;
  const std::size_t n = in.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      // Runs of ASCII are the most of a log: copy them at once.
      std::size_t j = i + 1;
      while (j < n && static_cast<unsigned char>(in[j]) < 0x80) ++j;
      out.append(in.data() + i, j - i);
      i = j;
      continue;
    }
    const std::size_t len = EucCharLength(b);
    if (i + len > n && !last) break;
    const auto b1 = i + 1 < n ? static_cast<unsigned char>(in[i + 1]) : 0;
    if (b == 0x8E && b1 >= 0xA1 && b1 <= 0xDF) {
      out += static_cast<char>(b1);
      i += 2;
    } else if (IsEucByte(b) && IsEucByte(b1)) {
      char two[2];
      JisToShiftJis(b - 0xA0u, b1 - 0xA0u, two);
      out.append(two, 2);
      i += 2;
    } else if (b == 0x8F && IsEucByte(b1) && i + 2 < n && IsEucByte(static_cast<unsigned char>(in[i + 2]))) {
      out += kGetaMark;
      i += 3;
    } else {
      out += kGetaMark;  // a byte that starts no character
      ++i;
    }
  }
  return i;
}

std::size_t Iso2022Reader::Read(std::string_view in, std::string& out, bool last) {
  std::size_t i = 0;
  const std::size_t n = in.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b == 0x1B) {
      // ESC ( B, ESC ( J: ASCII; ESC ( I: katakana; ESC $ @, ESC $ B: JIS X 0208; ESC $ ( D: JIS X 0212.
      const std::string_view rest = in.substr(i);
      const std::size_t need = rest.size() >= 3 && rest.substr(1, 2) == "$(" ? 4 : 3;
      if (rest.size() < need && !last) break;
      const std::string_view seq = rest.substr(0, need);
      if (seq == "\x1B(B" || seq == "\x1B(J") {
        mode_ = Mode::Ascii;
      } else if (seq == "\x1B(I") {
        mode_ = Mode::Kana;
      } else if (seq == "\x1B$@" || seq == "\x1B$B") {
        mode_ = Mode::Jis0208;
      } else if (seq == "\x1B$(D") {
        mode_ = Mode::Jis0212;
      } else {
        out += '\x1B';  // an escape of another kind stays as it is
        ++i;
        continue;
      }
      i += seq.size();
      continue;
    }
    if (b == '\r' || b == '\n') {
      mode_ = Mode::Ascii;
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    switch (mode_) {
      case Mode::Ascii:
        out += static_cast<char>(b);
        ++i;
        break;
      case Mode::Kana:
        out += b >= 0x21 && b <= 0x5F ? static_cast<char>(b + 0x80) : static_cast<char>(b);
        ++i;
        break;
      case Mode::Jis0208:
      case Mode::Jis0212: {
        if (i + 1 >= n && !last) return i;
        const auto b1 = i + 1 < n ? static_cast<unsigned char>(in[i + 1]) : 0;
        const bool pair = b >= 0x21 && b <= 0x7E && b1 >= 0x21 && b1 <= 0x7E;
        if (pair && mode_ == Mode::Jis0208) {
          char two[2];
          JisToShiftJis(b - 0x20u, b1 - 0x20u, two);
          out.append(two, 2);
        } else {
          out += kGetaMark;
        }
        i += pair ? 2 : 1;
        break;
      }
    }
  }
  return i;
}

}  // namespace logven::text
