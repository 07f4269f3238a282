#include "shiftjis/Utf8Char.h"

namespace logven::text {
namespace {

struct Form {
  std::size_t length = 0;                 // 0: the byte starts no character
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte (it rules out overlong
                                          // forms, surrogates and code points past U+10FFFF)
};

constexpr Form FormOf(unsigned char lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

// How many bytes from in[i] on fit the form of the character their first byte starts.
std::size_t FittingBytes(std::string_view in, std::size_t i, const Form& form) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
  std::size_t k = 1;
  for (; k < form.length && i + k < in.size(); ++k) {
    const unsigned char low = k == 1 ? form.low : 0x80, high = k == 1 ? form.high : 0xBF;
    if (b(i + k) < low || b(i + k) > high) break;
  }
  return k;
}

}  // namespace

std::size_t Utf8CharAt(std::string_view in, std::size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(in[i]);
  const Form form = FormOf(lead);
  if (form.length == 0 || FittingBytes(in, i, form) != form.length) return 0;
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  cp = lead & kLeadBits[form.length];
  for (std::size_t k = 1; k < form.length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
  return form.length;
}

bool IsUtf8BeyondAscii(std::string_view in) {
  bool beyond = false;
  for (std::size_t i = 0; i < in.size();) {
    char32_t cp = 0;
    const std::size_t n = Utf8CharAt(in, i, cp);
    if (n == 0) return false;
    beyond = beyond || n > 1;
    i += n;
  }
  return beyond;
}

bool Utf8CutAt(std::string_view in, std::size_t i) {
  const Form form = FormOf(static_cast<unsigned char>(in[i]));
  const std::size_t rest = in.size() - i;
  return form.length > rest && FittingBytes(in, i, form) == rest;
}

}  // namespace logven::text
