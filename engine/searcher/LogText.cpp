/*
 * Carries out the keyword conversion, the character-start test and the conversion to Shift-JIS for
 * the one log encoding a LogForm holds, each by switching on that encoding; any encoding but UTF-8
 * and EUC-JP is taken as Shift-JIS.
 */
#include "searcher/LogText.h"

#include "shiftjis/JisForms.h"
#include "shiftjis/LeadBytes.h"
#include "shiftjis/Utf8Char.h"

namespace logven::engine {

std::optional<std::string> LogForm::Keyword(std::string_view sjis) const {
  switch (encoding_) {
    case LogEncoding::Utf8:
      // With no converter given the keyword gets no UTF-8 form, the same result as for a keyword
      // that cannot be put into UTF-8.
      return converters_.shiftJisToUtf8 ? converters_.shiftJisToUtf8(sjis) : std::nullopt;
    case LogEncoding::EucJp: {
      std::string out;
      if (!text::ShiftJisToEuc(sjis, out)) return std::nullopt;
      return out;
    }
    default:
      return std::string(sjis);
  }
}

bool LogForm::IsCharStart(const char* floor, const char* p) const {
  switch (encoding_) {
    case LogEncoding::Utf8:
      return true;  // a well-formed keyword never begins with a byte that continues a character
    case LogEncoding::EucJp:
      return text::IsEucCharStart(floor, p);
    default:
      return text::IsCharStart(floor, p);
  }
}

std::size_t LogForm::ToShiftJis(std::string_view bytes, std::string& out, bool last) const {
  switch (encoding_) {
    case LogEncoding::Utf8: {
      // E.g. a piece ending in a three-byte lead and one continuation byte: the loop stops at the
      // lead two bytes back, and when Utf8CutAt holds there, whole drops to it, leaving those two
      // bytes for the next piece.
      std::size_t whole = bytes.size();
      if (!last) {
        // Leave a character cut at the end for the next piece: at most three bytes back.
        for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
          const std::size_t i = bytes.size() - back;
          if (!text::IsUtf8Continuation(static_cast<unsigned char>(bytes[i]))) {
            if (text::Utf8CutAt(bytes, i)) whole = i;
            break;
          }
        }
      }
      converters_.utf8ToShiftJis(bytes.substr(0, whole), out);
      return whole;
    }
    case LogEncoding::EucJp:
      return text::EucToShiftJis(bytes, out, last);
    default:
      out.append(bytes);
      return bytes.size();
  }
}

std::string_view LogForm::RuleLine(std::string_view line, std::string& scratch) const {
  if (shiftJis()) return line;
  // An all-ASCII line has the same bytes in Shift-JIS, so it is returned without conversion.
  bool ascii = true;
  for (const char c : line)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return line;
  scratch.clear();
  // last is true because the line is whole, so no trailing bytes are held back.
  ToShiftJis(line, scratch, true);
  return scratch;
}

}  // namespace logven::engine
