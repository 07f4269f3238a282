#include "CodePageTable.h"

#include "ConverterProbe.h"
#include "shiftjis/Utf8Char.h"

namespace logven::shiftjis {

namespace {
// Characters that Linux input methods type where Windows has a character of its own (WAVE DASH
// for the FULLWIDTH TILDE, and so on), with the bytes code page 932 keeps for them. The code page
// reads those bytes as its own character, so they are written but never read back as typed.
struct TypedForm {
  char16_t typed;
  std::uint16_t unit;
};
constexpr TypedForm kTypedForms[] = {
    {u'\u301C', 0x8160},  // 〜 WAVE DASH, read as U+FF5E
    {u'\u2212', 0x817C},  // − MINUS SIGN, read as U+FF0D
    {u'\u2016', 0x8161},  // ‖ DOUBLE VERTICAL LINE, read as U+2225
    {u'\u00A2', 0x8191},  // ¢ CENT SIGN, read as U+FFE0
    {u'\u00A3', 0x8192},  // £ POUND SIGN, read as U+FFE1
    {u'\u00AC', 0x81CA},  // ¬ NOT SIGN, read as U+FFE2
    {u'\u2014', 0x815C},  // — EM DASH, read as U+2015
};
}  // namespace

const CodePageTable& CodePageTable::Get() {
  static const CodePageTable table;
  return table;
}

CodePageTable::CodePageTable() : pair_(256 * 256, kNone), form_(0x10000, 0) {
  ConverterProbe probe;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    if (b < 0x80) {
      single_[b] = static_cast<char16_t>(b);
    } else if (text::IsLeadByte(static_cast<unsigned char>(b))) {
      single_[b] = kNone;
    } else {
      single_[b] = probe.Read(std::string_view(&byte, 1)).value_or(kNone);
    }
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!text::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!text::IsTrailByte(static_cast<unsigned char>(trail))) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      pair_[lead * 256 + trail] = probe.Read(std::string_view(bytes, 2)).value_or(kNone);
    }
  }

  // The form of a character: the only bytes that read as it; for a character with more than one
  // (the NEC and IBM copies of one kanji, for instance) the bytes the converter writes for it when
  // they read back as it, else the first.
  std::vector<std::uint16_t> first(0x10000, 0);
  std::vector<std::uint8_t> copies(0x10000, 0);
  auto count = [&](char16_t c, int unit) {
    if (c == kNone) return;
    if (copies[c]++ == 0) first[c] = static_cast<std::uint16_t>(unit);
  };
  for (int b = 0x80; b < 256; ++b) count(single_[b], b);
  for (int unit = 0x8100; unit < 0x10000; ++unit) count(pair_[unit], unit);
  auto unitOf = [this](const std::string& bytes, char16_t c) -> std::uint16_t {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() == 1 && !text::IsLeadByte(at(0)) && Single(at(0)) == c) return at(0);
    if (bytes.size() == 2 && text::IsLeadByte(at(0)) && Pair(at(0), at(1)) == c)
      return static_cast<std::uint16_t>(at(0) * 256 + at(1));
    return 0;
  };
  for (std::size_t c = 0x80; c < kNone; ++c) {
    if (copies[c] == 0) continue;
    form_[c] = first[c];
    if (copies[c] == 1) continue;
    const std::optional<std::string> written = probe.Write(static_cast<char16_t>(c));
    if (const std::uint16_t unit = written ? unitOf(*written, static_cast<char16_t>(c)) : 0) form_[c] = unit;
  }
  // A converter that reads one of these bytes as the typed character already gave it its form.
  for (const TypedForm& t : kTypedForms) {
    if (form_[t.typed] == 0 && pair_[t.unit] != kNone) form_[t.typed] = t.unit;
  }

  const auto utf8 = [](char16_t c) {
    Utf8Form form{};
    if (c != kNone) form.size = static_cast<std::uint8_t>(text::PutUtf8(c, form.bytes) - form.bytes);
    return form;
  };
  for (int b = 0; b < 256; ++b) singleUtf8_[b] = utf8(single_[b]);
  pairUtf8_.resize(pair_.size());
  for (std::size_t unit = 0; unit < pair_.size(); ++unit) pairUtf8_[unit] = utf8(pair_[unit]);
}

bool CodePageTable::AppendBytes(char32_t c, std::string& out) const {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return true;
  }
  if (c > 0xFFFF) return false;
  const std::uint16_t form = form_[c];
  if (form == 0) return false;
  if (form > 0xFF) out += static_cast<char>(form >> 8);
  out += static_cast<char>(form & 0xFF);
  return true;
}

}  // namespace logven::shiftjis
