/*
 * Converts between UTF-8 and Shift-JIS through the shared CodePageTable. Utf8ToShiftJis and the
 * lenient form walk the input with EachCharacter, whose callback gets each character's Shift-JIS
 * bytes (or nullptr when there are none) and may stop the walk. AppendUtf8AsShiftJis copies ASCII
 * runs as they are and looks up only the other characters. Shift-JIS to UTF-8 reads the whole text
 * through Read, or, in AppendShiftJisAsUtf8, copies ASCII runs and asks NextUtf8 for each other
 * character.
 */
#include "ShiftJisText.h"

#include <cstdint>
#include <cstring>

#include "CodePageTable.h"
#include "shiftjis/JisForms.h"
#include "shiftjis/Utf8Char.h"

namespace logven::shiftjis {

namespace {

// Every character of utf8 through form(bytes or nothing, the character's text, its index).
template <typename Form>
void EachCharacter(std::string_view utf8, Form&& form) {
  const CodePageTable& table = CodePageTable::Get();
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = text::Utf8CharAt(utf8, i, cp);
    bytes.clear();
    const bool has = length != 0 && table.AppendBytes(cp, bytes);
    // A byte that starts no UTF-8 character is taken alone, so the walk always moves on and that
    // byte is passed on as a one-byte character.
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
    // The refusal replaces any bytes gathered so far; returning false stops the walk. For example,
    // "a\xFF" gives position 1 and the character "\xFF".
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

void AppendUtf8AsShiftJis(std::string_view utf8, std::string& out) {
  const CodePageTable& table = CodePageTable::Get();
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    std::size_t ascii = i;
    while (ascii < n && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    out.append(utf8.data() + i, ascii - i);
    if (ascii == n) break;
    char32_t cp = 0;
    const std::size_t length = text::Utf8CharAt(utf8, ascii, cp);
    if (length == 0 || !table.AppendBytes(cp, out)) out += text::kGetaMark;
    i = ascii + (length == 0 ? 1 : length);
  }
}

std::optional<std::string> ShiftJisToUtf8Whole(std::string_view bytes) {
  const CodePageTable& table = CodePageTable::Get();
  std::string out;
  char buffer[4];
  const bool whole = table.Read(bytes, [&](char16_t c) {
    // kNone marks a byte that starts no character; it is dropped here because Read then reports
    // the text as not whole, and the result is discarded.
    if (c != CodePageTable::kNone) out.append(buffer, text::PutUtf8(c, buffer));
  });
  if (!whole) return std::nullopt;
  return out;
}

void AppendShiftJisAsUtf8(std::string_view bytes, std::string& out) {
  const CodePageTable& table = CodePageTable::Get();
  const std::size_t before = out.size();
  // Never more than 3 bytes of UTF-8 for a byte; a character's form is copied as 4 bytes.
  out.resize(before + 3 * bytes.size() + 1);
  char* to = out.data() + before;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    // A run of ASCII at a character's start stays as it is, eight bytes at a time where it can.
    std::size_t ascii = i;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    // A word with no high bit set holds eight ASCII bytes; the byte loop below finds the exact end
    // of the run within the first word that has one.
    for (std::uint64_t word; ascii + 8 <= n; ascii += 8) {
      std::memcpy(&word, bytes.data() + ascii, 8);
      if ((word & kHighBits) != 0) break;
    }
    while (ascii < n && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    std::memcpy(to, bytes.data() + i, ascii - i);
    to += ascii - i;
    // Then the characters up to the next ASCII byte.
    for (i = ascii; i < n && static_cast<unsigned char>(bytes[i]) >= 0x80;) {
      CodePageTable::Utf8Form form;
      // NextUtf8 also takes a trail byte below 0x80 together with its lead byte, so such a byte is
      // never copied as ASCII.
      i += table.NextUtf8(bytes, i, form);
      std::memcpy(to, &form, sizeof form);
      to += form.size;
    }
  }
  // Cuts the buffer back to the bytes actually written.
  out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string ShiftJisToUtf8(std::string_view bytes) {
  std::string out;
  AppendShiftJisAsUtf8(bytes, out);
  return out;
}

}  // namespace logven::shiftjis
