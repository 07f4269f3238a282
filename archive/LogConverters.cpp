/*
 * Fills the engine's converter pair with lambdas: Shift-JIS text becomes UTF-8 whole, and UTF-8 is
 * appended as Shift-JIS to the caller's string.
 */
#include "archive/LogConverters.h"

#include "shiftjis/ShiftJisText.h"

namespace logven::archive {

engine::TextConverters LogConverters() {
  engine::TextConverters converters;
  converters.shiftJisToUtf8 = [](std::string_view sjis) { return shiftjis::ShiftJisToUtf8Whole(sjis); };
  converters.utf8ToShiftJis = [](std::string_view utf8, std::string& out) {
    shiftjis::AppendUtf8AsShiftJis(utf8, out);
  };
  return converters;
}

}  // namespace logven::archive
