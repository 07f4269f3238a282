// The command line's text conversion where Qt is not built for the target (the cross build for ARM):
// the C library's converter for code page 932. The programs built with Qt use TextConvert.cpp.
#include <iconv.h>

#include <algorithm>

#include "ShiftJis.h"
#include "TextConvert.h"

namespace logven::cli {

namespace {

// Converts all of in, or gives false at the first character that has no form in the target.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return ok;
}

// The UTF-8 character that starts at in[i] (one to four bytes).
std::size_t Utf8Length(std::string_view in, std::size_t i) {
  const auto b = static_cast<unsigned char>(in[i]);
  const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  return std::min(n, in.size() - i);
}

}  // namespace

Encoded Utf8ToShiftJis(std::string_view utf8) {
  Encoded result;
  if (Convert("CP932", "UTF-8", utf8, result.bytes)) {
    result.ok = true;
    return result;
  }
  std::string ignored;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = Utf8Length(utf8, i);
    if (!Convert("CP932", "UTF-8", utf8.substr(i, n), ignored)) {
      result.offending = std::string(utf8.substr(i, n));
      break;
    }
    i += n;
  }
  result.bytes.clear();
  return result;
}

std::string Utf8ToShiftJisLenient(std::string_view utf8) {
  std::string out, piece;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = Utf8Length(utf8, i);
    out += Convert("CP932", "UTF-8", utf8.substr(i, n), piece) ? piece : std::string("?");
    i += n;
  }
  return out;
}

std::string ShiftJisToUtf8(std::string_view bytes) {
  std::string out, piece;
  if (Convert("UTF-8", "CP932", bytes, out)) return out;
  // Bytes that do not decode become U+FFFD, one character at a time.
  out.clear();
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::size_t n = engine::IsLeadByte(b) && i + 1 < bytes.size() ? 2 : 1;
    out += Convert("UTF-8", "CP932", bytes.substr(i, n), piece) ? piece : std::string("\xEF\xBF\xBD");
    i += n;
  }
  return out;
}

}  // namespace logven::cli
