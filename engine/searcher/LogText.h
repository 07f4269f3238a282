#pragma once
// A log in an encoding other than Shift-JIS is searched in its own bytes: the keywords are put into
// its encoding, a keyword found where no character starts is no match, the layouts' header rules
// read its lines in Shift-JIS, and what is reported (the posts, their shown lines) is written in
// Shift-JIS, a character without a Shift-JIS form as 〓. Only the few lines the search looks at
// closely are converted, never the whole log.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shiftjis/LogEncoding.h"

namespace logven::engine {

using text::LogEncoding;

// What only the code page's table knows, given by the programs (the engine holds no table): UTF-8
// to and from Shift-JIS. Without them a UTF-8 log cannot be searched.
struct TextConverters {
  // A Shift-JIS text in UTF-8; none when some byte starts no character.
  std::function<std::optional<std::string>(std::string_view sjis)> shiftJisToUtf8;
  // Appends the Shift-JIS form of a UTF-8 text to out: 〓 for a character without one and for a
  // byte that starts none.
  std::function<void(std::string_view utf8, std::string& out)> utf8ToShiftJis;
  bool usable() const { return shiftJisToUtf8 && utf8ToShiftJis; }
};

// The rules of one encoding the search reads in place (Shift-JIS, UTF-8, EUC-JP).
class LogForm {
 public:
  LogForm(LogEncoding encoding, const TextConverters& converters) : encoding_(encoding), converters_(converters) {}
  LogEncoding encoding() const { return encoding_; }
  bool shiftJis() const { return encoding_ == LogEncoding::ShiftJis; }

  // A Shift-JIS keyword in this encoding; none when some character has no form in it.
  std::optional<std::string> Keyword(std::string_view sjis) const;

  // Whether p begins a character, given that floor begins one.
  bool IsCharStart(const char* floor, const char* p) const;

  // Appends the Shift-JIS form of bytes to out; gives the bytes read: a character cut at the end
  // stays unread unless last is set.
  std::size_t ToShiftJis(std::string_view bytes, std::string& out, bool last) const;

  // A line as the header rules read it: itself in Shift-JIS or when it is all ASCII, else its
  // Shift-JIS form in scratch.
  std::string_view RuleLine(std::string_view line, std::string& scratch) const;

 private:
  LogEncoding encoding_;
  const TextConverters& converters_;
};

}  // namespace logven::engine
