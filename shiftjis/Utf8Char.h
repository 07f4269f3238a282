#pragma once
// Reading UTF-8 one character at a time, as the Shift-JIS conversion and the path display need it.
#include <cstddef>
#include <string_view>

namespace logven::shiftjis {

// The length of the well-formed UTF-8 character that starts at in[i], with its code point in cp; 0
// when none starts there (a stray byte, a cut or overlong sequence, a surrogate).
std::size_t Utf8CharAt(std::string_view in, std::size_t i, char32_t& cp);

}  // namespace logven::shiftjis
