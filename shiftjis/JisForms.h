#pragma once
// The Japanese encodings of UNIX hosts and mail beside Shift-JIS: EUC-JP and ISO-2022-JP. Both
// write the characters of JIS X 0208 by row and cell, as Shift-JIS does, so a character goes from
// one to the other by arithmetic, with no table: row r (1..94) and cell c (1..94) are the EUC-JP
// bytes r+0xA0, c+0xA0, the ISO-2022-JP bytes r+0x20, c+0x20 (after ESC $ B or ESC $ @), and the
// Shift-JIS bytes of that row and cell. Rows past 94 (the user-defined and IBM leads 0xF0..0xFC)
// have no EUC-JP form. A half-width katakana is 0x8E and the Shift-JIS byte in EUC-JP, a byte
// 0x21..0x5F after ESC ( I in ISO-2022-JP. JIS X 0212 (EUC-JP 0x8F and two bytes, ESC $ ( D) has no
// Shift-JIS form: such a character is written as the geta mark 〓.
#include <cstddef>
#include <string>
#include <string_view>

namespace logven::text {

inline constexpr std::string_view kGetaMark = "\x81\xAC";  // 〓, for a character without a Shift-JIS form

// The Shift-JIS bytes of row r, cell c of JIS X 0208 (both 1..94) into out[0], out[1].
inline void JisToShiftJis(unsigned r, unsigned c, char* out) {
  const unsigned lead = r <= 62 ? (r + 1) / 2 + 0x80 : (r + 1) / 2 + 0xC0;
  const unsigned trail = r % 2 == 1 ? c + 0x3F + (c >= 64 ? 1 : 0) : c + 0x9E;
  out[0] = static_cast<char>(lead);
  out[1] = static_cast<char>(trail);
}

// The row and cell of a Shift-JIS lead byte and the byte after it; false when it has none in JIS
// X 0208's 94 rows (a lead byte 0xF0..0xFC, or a byte that cannot follow a lead byte).
bool ShiftJisToJis(unsigned char lead, unsigned char trail, unsigned& r, unsigned& c);

// The length of the EUC-JP character that starts with b: 3 after 0x8F, 2 after 0x8E or 0xA1..0xFE,
// else 1.
constexpr std::size_t EucCharLength(unsigned char b) {
  return b == 0x8F ? 3 : (b == 0x8E || b >= 0xA1) ? 2 : 1;
}
// Whether p begins an EUC-JP character, given that floor begins one (floor <= p), in well-formed
// EUC-JP. Read backwards from p, as far as the bytes 0xA1..0xFE before it go.
bool IsEucCharStart(const char* floor, const char* p);

// Shift-JIS text in EUC-JP; false when some character has no EUC-JP form (or a byte starts none).
bool ShiftJisToEuc(std::string_view sjis, std::string& out);

// Reads EUC-JP, appending Shift-JIS to out: every whole character of in, 〓 for one without a
// Shift-JIS form or a byte that starts none. Gives the bytes read: a character cut at the end of in
// stays unread unless last is set (then it is 〓).
std::size_t EucToShiftJis(std::string_view in, std::string& out, bool last);

// ISO-2022-JP read piece by piece, as Shift-JIS. A line end returns to ASCII, so that a line cut
// short cannot turn the rest of the file into double-byte characters.
class Iso2022Reader {
 public:
  enum class Mode : unsigned char { Ascii, Jis0208, Kana, Jis0212 };
  explicit Iso2022Reader(Mode mode = Mode::Ascii) : mode_(mode) {}
  // Appends the Shift-JIS form of in to out; gives the bytes read (an escape sequence or a double-byte
  // character cut at the end of in stays unread unless last is set).
  std::size_t Read(std::string_view in, std::string& out, bool last);
  Mode mode() const { return mode_; }

 private:
  Mode mode_;
};

}  // namespace logven::text
