/*
 * Decodes one row's bytes, as Shift-JIS through the code page table or as UTF-8, feeding each
 * character or failure to RowBuilder. RowBuilder records the starting byte of every UTF-16 unit
 * and merges mark positions into ranges. charAt maps a byte back to a character with a binary
 * search over that record.
 */
#include "RowDecoder.h"

#include <algorithm>

#include "shiftjis/CodePageTable.h"
#include "shiftjis/Utf8Char.h"

namespace logven::notepad {
namespace {

constexpr char16_t kNone = shiftjis::CodePageTable::kNone;

// Builds the row, merging neighbouring marks into ranges.
class RowBuilder {
 public:
  explicit RowBuilder(std::size_t bytes) {
    row_.text.reserve(static_cast<qsizetype>(bytes));
    row_.byteOfChar.reserve(bytes + 1);
  }
  // A control character becomes one marked caret letter. A code point above U+FFFF becomes a
  // surrogate pair whose two units record the same starting byte, which lets charAt step back to
  // the high half.
  void add(char32_t c, int byte) {
    if (isControlChar(c)) {
      push(controlPicture(c), byte, row_.controls);
    } else if (c > 0xFFFF) {
      row_.byteOfChar.push_back(byte);
      row_.byteOfChar.push_back(byte);
      row_.text.append(QChar::highSurrogate(c));
      row_.text.append(QChar::lowSurrogate(c));
    } else {
      row_.byteOfChar.push_back(byte);
      row_.text.append(QChar(static_cast<char16_t>(c)));
    }
  }
  void undecodable(int byte) { push(kUndecodableMark, byte, row_.undecodable); }
  DecodedRow finish(int length) {
    row_.byteOfChar.push_back(length);
    return std::move(row_);
  }

 private:
  void push(char16_t shown, int byte, std::vector<std::pair<int, int>>& ranges) {
    const int at = static_cast<int>(row_.text.size());
    row_.byteOfChar.push_back(byte);
    row_.text.append(QChar(shown));
    // A mark directly after the previous range's end extends that range, so three undecodable
    // bytes in a row at characters 5 to 7 give the single range (5, 8).
    if (!ranges.empty() && ranges.back().second == at) {
      ranges.back().second = at + 1;
    } else {
      ranges.emplace_back(at, at + 1);
    }
  }
  DecodedRow row_;
};

DecodedRow decodeShiftJis(std::string_view bytes) {
  const shiftjis::CodePageTable& table = shiftjis::CodePageTable::Get();
  RowBuilder out(bytes.size());
  const auto n = static_cast<int>(bytes.size());
  for (int i = 0; i < n;) {
    char16_t c = kNone;
    const auto length = static_cast<int>(table.Next(bytes, static_cast<std::size_t>(i), c));
    if (c == kNone) {
      out.undecodable(i);  // a byte after it is read on its own
    } else {
      out.add(c, i);
    }
    i += length;
  }
  return out.finish(n);
}

DecodedRow decodeUtf8(std::string_view bytes) {
  RowBuilder out(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const std::size_t length = text::Utf8CharAt(bytes, i, c);
    // A length of 0 means no valid UTF-8 character starts here, so only one byte is consumed and
    // decoding resumes at the next byte.
    if (length == 0) {
      out.undecodable(static_cast<int>(i));
      ++i;
    } else {
      out.add(c, static_cast<int>(i));
      i += length;
    }
  }
  return out.finish(static_cast<int>(bytes.size()));
}

}  // namespace

int DecodedRow::charAt(int b) const {
  const auto n = static_cast<int>(text.size());
  if (b >= byteOfChar.back()) return n;
  // The first character that begins at or before b (both halves of a surrogate pair hold one byte).
  const auto it = std::upper_bound(byteOfChar.begin(), byteOfChar.begin() + n, b);
  // Example: byteOfChar {0, 1, 1, 5} ('a', then a pair from byte 1, length 5) with b 2 gives
  // upper_bound index 3, so i is 2, and the loop steps back to the high half at 1.
  int i = std::max(0, static_cast<int>(it - byteOfChar.begin()) - 1);
  while (i > 0 && byteOfChar[static_cast<std::size_t>(i) - 1] == byteOfChar[static_cast<std::size_t>(i)]) --i;
  return i;
}

DecodedRow decodeRow(std::string_view bytes, CharSet chars) {
  return chars == CharSet::Utf8 ? decodeUtf8(bytes) : decodeShiftJis(bytes);
}

}  // namespace logven::notepad
