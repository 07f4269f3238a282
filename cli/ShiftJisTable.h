#pragma once
// Shift-JIS lines to UTF-8 by a table of what the converter gives for each character, made once by
// asking the converter itself: the same text, without the converter's work for every character
// (which was most of the time of a run that prints millions of summary lines).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logven::cli {

class ShiftJisTable {
 public:
  ShiftJisTable();

  // Appends the UTF-8 of line to out and gives true; gives false (out as it was) when the line holds
  // a byte or pair the table has no answer for alone: one the converter replaces, a first byte at the
  // end, and so on. Such a line is left to the converter.
  bool Append(std::string_view line, std::string& out) const;

 private:
  // UTF-8 of at most 3 bytes and its length in the top byte; 0: no answer.
  using Entry = std::uint32_t;
  std::array<Entry, 256> single_{};
  std::vector<Entry> pairs_;  // first byte << 8 | second byte
  bool printableAscii_ = false;  // space to DEL come out as they are
};

}  // namespace logven::cli
