#pragma once
// The program's one reading of an integer written in a text: every stored number (the version, the
// window's settings) and every message number typed for the thread-tree search.
#include <cstdint>
#include <optional>
#include <string_view>

namespace logven::engine {

// A decimal integer in the 32-bit range: optional leading blanks, an optional sign, digits.
std::optional<std::int32_t> DecimalInt32(std::string_view text);

}  // namespace logven::engine
