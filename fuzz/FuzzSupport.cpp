/*
 * Targets check conditions with Require, write their inputs under ScratchDir with WriteWhole, and
 * split the fuzzer's bytes with Input, which consumes them from the front.
 */
#include "FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace logven::fuzz {

void Require(bool ok, const char* what, const char* file, int line) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

const std::string& ScratchDir() {
  // The lambda runs once, at the static's first use; every later call returns the same path, with
  // HOME and the XDG variables already pointing into it.
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/logven-fuzz-XXXXXX";
    Require(mkdtemp(pattern.data()) != nullptr, "mkdtemp", __FILE__, __LINE__);
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      const std::string sub = pattern + "/" + var;
      Require(mkdir(sub.c_str(), 0700) == 0, "mkdir", __FILE__, __LINE__);
      setenv(var, sub.c_str(), 1);
    }
    return pattern;
  }();
  return dir;
}

void WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, so a failure while flushing on close is caught too.
  Require(static_cast<bool>(out), "write scratch file", __FILE__, __LINE__);
}

std::uint8_t Input::Byte() {
  if (rest_.empty()) return 0;
  const auto b = static_cast<std::uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return b;
}

std::string_view Input::Field() {
  const std::size_t end = rest_.find('\xFF');
  const std::string_view field = rest_.substr(0, end);
  // Without a 0xFF the field is the whole rest and the input is used up; "ab", 0xFF, "cd" gives
  // "ab" and leaves "cd".
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  return field;
}

}  // namespace logven::fuzz
