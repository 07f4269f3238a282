// The C library's converter ("CP932"), for builds without Qt.
#include <iconv.h>

#include <stdexcept>
#include <string>

#include "ConverterProbe.h"

namespace logven::shiftjis {

namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("the C library cannot convert from ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // All of in, or nothing when the converter stops.
  std::optional<std::string> operator()(std::string_view in) {
    // Resets the conversion state, so state left by an earlier probe cannot carry into this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    // Any stop, whether an invalid or cut sequence or a character the target lacks, gives nothing
    // rather than a partial result.
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    // Flushes any pending shift state into out before the size is taken.
    if (iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

struct ConverterProbe::State {
  Iconv reader{"UTF-16LE", "CP932"};
  Iconv writer{"CP932", "UTF-16LE"};
};

ConverterProbe::ConverterProbe() : state_(std::make_unique<State>()) {}
ConverterProbe::~ConverterProbe() = default;

std::optional<char16_t> ConverterProbe::Read(std::string_view bytes) {
  const std::optional<std::string> read = state_->reader(bytes);
  // One UTF-16LE code unit is two bytes; any other size means no character or more than one.
  if (!read || read->size() != 2) return std::nullopt;
  const auto c =
      static_cast<char16_t>(static_cast<unsigned char>((*read)[0]) | static_cast<unsigned char>((*read)[1]) << 8);
  // Here U+FFFD is taken as the converter's mark for bytes it could not read, so it counts as no
  // character.
  if (c == 0xFFFD) return std::nullopt;
  return c;
}

std::optional<std::string> ConverterProbe::Write(char16_t c) {
  // Puts the low byte first, matching the writer's UTF-16LE source.
  const char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return state_->writer(std::string_view(in, 2));
}

}  // namespace logven::shiftjis
