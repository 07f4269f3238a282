#include "CodePageTable.h"

#include "ConverterProbe.h"

namespace logven::shiftjis {

namespace {
bool IsTrailByte(int b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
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
    } else if (engine::IsLeadByte(static_cast<unsigned char>(b))) {
      single_[b] = kNone;
    } else {
      single_[b] = probe.Read(std::string_view(&byte, 1)).value_or(kNone);
    }
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!engine::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(trail)) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      pair_[lead * 256 + trail] = probe.Read(std::string_view(bytes, 2)).value_or(kNone);
    }
  }

  // The form of a character: the bytes the converter writes for it when they read back as it (the
  // converter's choice among duplicates, such as the NEC and IBM copies of one kanji), else the
  // first bytes that read as it.
  auto readsAs = [this](const std::string& bytes, char16_t c) {
    if (bytes.size() == 1) return !engine::IsLeadByte(static_cast<unsigned char>(bytes[0])) &&
                                  Single(static_cast<unsigned char>(bytes[0])) == c;
    return bytes.size() == 2 && engine::IsLeadByte(static_cast<unsigned char>(bytes[0])) &&
           Pair(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1])) == c;
  };
  auto settle = [&](char16_t c, std::uint16_t first) {
    if (form_[c] != 0) return;
    const std::optional<std::string> written = probe.Write(c);
    if (written && readsAs(*written, c)) {
      form_[c] = written->size() == 1 ? static_cast<unsigned char>((*written)[0])
                                      : static_cast<std::uint16_t>(static_cast<unsigned char>((*written)[0]) * 256 +
                                                                   static_cast<unsigned char>((*written)[1]));
    } else {
      form_[c] = first;
    }
  };
  for (int b = 0x80; b < 256; ++b)
    if (single_[b] != kNone) settle(single_[b], static_cast<std::uint16_t>(b));
  for (int unit = 0x8100; unit < 0x10000; ++unit)
    if (pair_[unit] != kNone) settle(pair_[unit], static_cast<std::uint16_t>(unit));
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
