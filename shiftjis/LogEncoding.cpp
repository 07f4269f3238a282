#include "shiftjis/LogEncoding.h"

#include <cstdint>

#include "shiftjis/LeadBytes.h"
#include "shiftjis/Utf8Char.h"

namespace logven::text {

namespace {

struct Reading {
  bool valid = true;
  std::size_t doubles = 0;            // characters of more than one byte
  std::size_t hiragana = 0;           // of those, hiragana
  std::size_t chars = 0, faults = 0;  // Shift-JIS: characters read, and bytes that start none
};

// A control byte that text does not hold (line ends, tab, form feed, escape and end-of-file mark do).
constexpr bool IsStrayControl(unsigned char b) {
  return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A && b != 0x1B && b != '\b';
}

Reading ReadShiftJis(std::string_view t) {
  Reading r;
  for (std::size_t i = 0; i < t.size();) {
    const auto b = static_cast<unsigned char>(t[i]);
    ++r.chars;
    if (IsLeadByte(b)) {
      if (i + 1 >= t.size()) break;  // cut at the end
      const auto b1 = static_cast<unsigned char>(t[i + 1]);
      if (!IsTrailByte(b1)) {
        ++r.faults;
        ++i;
        continue;
      }
      ++r.doubles;
      if (b == 0x82 && b1 >= 0x9F && b1 <= 0xF1) ++r.hiragana;
      i += 2;
    } else {
      if (b == 0x80 || b == 0xA0 || b >= 0xFD) ++r.faults;
      if (IsStrayControl(b)) ++r.faults;
      ++i;
    }
  }
  r.valid = r.faults == 0;
  return r;
}

Reading ReadUtf8(std::string_view t) {
  Reading r;
  for (std::size_t i = 0; i < t.size();) {
    if (static_cast<unsigned char>(t[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t len = Utf8CharAt(t, i, cp);
    if (len == 0) {
      if (Utf8CutAt(t, i)) break;
      return {false};
    }
    ++r.doubles;
    if (cp >= 0x3041 && cp <= 0x3093) ++r.hiragana;
    i += len;
  }
  return r;
}

Reading ReadEuc(std::string_view t) {
  Reading r;
  auto euc = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
  for (std::size_t i = 0; i < t.size();) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = b == 0x8F ? 3 : 2;
    if (i + len > t.size()) break;  // cut at the end
    const auto b1 = static_cast<unsigned char>(t[i + 1]);
    bool ok = false;
    if (b == 0x8E) ok = b1 >= 0xA1 && b1 <= 0xDF;
    if (b == 0x8F) ok = euc(b1) && euc(static_cast<unsigned char>(t[i + 2]));
    if (euc(b)) ok = euc(b1);
    if (!ok) return {false};
    ++r.doubles;
    if (b == 0xA4 && b1 <= 0xF3) ++r.hiragana;
    i += len;
  }
  return r;
}

// The other reading is the log's, not a chance well-formed Shift-JIS.
bool Outweighs(const Reading& other, const Reading& sjis) {
  return other.valid && other.hiragana >= 4 && other.hiragana * 10 >= other.doubles && other.hiragana > sjis.hiragana;
}

}  // namespace

std::optional<LogEncoding> GuessLogEncoding(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  bool sevenBit = true;
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      sevenBit = false;
      break;
    }
  if (sevenBit) {
    const bool switches = text.find("\x1B$B") != std::string_view::npos ||
                          text.find("\x1B$@") != std::string_view::npos ||
                          text.find("\x1B(I") != std::string_view::npos;
    if (switches) return LogEncoding::Iso2022Jp;
    const Reading ascii = ReadShiftJis(text);
    if (ascii.faults * 8 >= ascii.chars && ascii.chars > 0) return std::nullopt;
    return LogEncoding::ShiftJis;
  }
  if (text.substr(0, 3) == "\xEF\xBB\xBF" && ReadUtf8(text.substr(3)).valid) return LogEncoding::Utf8;
  const Reading sjis = ReadShiftJis(text);
  const Reading utf8 = ReadUtf8(text);
  const Reading euc = ReadEuc(text);
  if (sjis.valid) {
    if (Outweighs(utf8, sjis)) return LogEncoding::Utf8;
    if (Outweighs(euc, sjis)) return LogEncoding::EucJp;
    return LogEncoding::ShiftJis;
  }
  if (utf8.valid) return LogEncoding::Utf8;
  if (euc.valid) return LogEncoding::EucJp;
  // Valid in none: a Shift-JIS log with a few stray bytes (line noise of a modem, a log cut and
  // joined) is still searched as one, as it always was; bytes that are mostly faults are no text.
  if (sjis.faults * 8 < sjis.chars) return LogEncoding::ShiftJis;
  return std::nullopt;
}

std::string_view LogEncodingName(LogEncoding encoding) {
  switch (encoding) {
    case LogEncoding::Utf8:
      return "UTF-8";
    case LogEncoding::EucJp:
      return "EUC-JP";
    case LogEncoding::Iso2022Jp:
      return "ISO-2022-JP";
    case LogEncoding::ShiftJis:
    default:
      return "Shift-JIS";
  }
}

}  // namespace logven::text
