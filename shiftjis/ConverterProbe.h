#pragma once
// One character at a time through the host's converter for code page 932: the one part of the
// library that differs between the build with Qt (ConverterProbeQt.cpp) and the one with the C
// library's iconv (ConverterProbeIconv.cpp). CodePageTable reads the whole code page through it once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace logven::shiftjis {

class ConverterProbe {
 public:
  ConverterProbe();
  ~ConverterProbe();
  ConverterProbe(const ConverterProbe&) = delete;
  ConverterProbe& operator=(const ConverterProbe&) = delete;

  // The one character the converter reads from these bytes; nothing when it reads none, or more.
  std::optional<char16_t> Read(std::string_view bytes);
  // The bytes the converter writes for c; nothing when it refuses.
  std::optional<std::string> Write(char16_t c);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace logven::shiftjis
