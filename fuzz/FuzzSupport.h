#pragma once
// Shared pieces of the fuzz targets: a check that aborts with a message (libFuzzer then keeps the
// input as a crash), a private scratch folder, and a reader that takes fields off the front of an input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace logven::fuzz {

// Aborts with what and where when ok is false.
void Require(bool ok, const char* what, const char* file, int line);
#define FUZZ_REQUIRE(cond) ::logven::fuzz::Require((cond), #cond, __FILE__, __LINE__)

// A fresh folder of this process under TMPDIR (or /tmp), made once; HOME and the XDG folders are
// moved into it on first call, so no target ever touches the real home.
const std::string& ScratchDir();

// Writes bytes to path whole; aborts when it cannot.
void WriteWhole(const std::string& path, std::string_view bytes);

// Takes fields off the front of the fuzzer's input.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  // One byte (0 when the input is used up).
  std::uint8_t Byte();
  // The bytes up to the next 0xFF (or the end), which is consumed.
  std::string_view Field();
  std::string_view Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace logven::fuzz
