#pragma once
// UTF-8 (the terminal) <-> Shift-JIS (the engine) at the command-line boundary.
#include <string>
#include <string_view>

namespace logven::cli {

struct Encoded {
  bool ok = false;
  std::string bytes;       // Shift-JIS when ok
  std::string offending;   // when !ok: the first character without a Shift-JIS form, in UTF-8
};

// Refuses the whole text when one character has no Shift-JIS form (nothing is replaced).
Encoded Utf8ToShiftJis(std::string_view utf8);
// For names shown in result lines: characters without a Shift-JIS form become "?".
std::string Utf8ToShiftJisLenient(std::string_view utf8);
// Display only: undecodable bytes become U+FFFD.
std::string ShiftJisToUtf8(std::string_view bytes);

}  // namespace logven::cli
