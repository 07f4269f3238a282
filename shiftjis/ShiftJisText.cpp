#include "ShiftJisText.h"

#include "CodePageTable.h"
#include "Utf8Char.h"

namespace logven::shiftjis {

namespace {

void AppendUtf8(char16_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Every character of utf8 through form(bytes or nothing, the character's text, its index).
template <typename Form>
void EachCharacter(std::string_view utf8, Form&& form) {
  const CodePageTable& table = CodePageTable::Get();
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = Utf8CharAt(utf8, i, cp);
    bytes.clear();
    const bool has = length != 0 && table.AppendBytes(cp, bytes);
    const std::size_t taken = length == 0 ? 1 : length;
    if (!form(has ? &bytes : nullptr, utf8.substr(i, taken), i)) return;
    i += taken;
  }
}

}  // namespace

Encoded Utf8ToShiftJis(std::string_view utf8) {
  Encoded result;
  result.ok = true;
  EachCharacter(utf8, [&](const std::string* bytes, std::string_view character, std::size_t at) {
    if (bytes != nullptr) {
      result.bytes += *bytes;
      return true;
    }
    result = Encoded{false, {}, std::string(character), at};
    return false;
  });
  return result;
}

std::string Utf8ToShiftJisLenient(std::string_view utf8) {
  std::string out;
  EachCharacter(utf8, [&](const std::string* bytes, std::string_view, std::size_t) {
    out += bytes != nullptr ? *bytes : std::string("?");
    return true;
  });
  return out;
}

std::string ShiftJisToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  CodePageTable::Get().Read(bytes, [&](char16_t c) { AppendUtf8(c == CodePageTable::kNone ? u'\uFFFD' : c, out); });
  return out;
}

}  // namespace logven::shiftjis
