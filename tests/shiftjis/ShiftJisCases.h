#pragma once
// The table of cases every build of the shiftjis library passes, whichever converter it reads code
// page 932 from.
#include <string>

namespace logven::shiftjis::cases {

struct Encoding {
  const char* utf8;
  std::string sjis;
};

// Characters with a Shift-JIS form, and the form written.
inline const Encoding kForms[] = {
    {"", ""},
    {"ログベン", "\x83\x8D\x83\x4F\x83\x78\x83\x93"},
    {"表\\", "\x95\x5C\\"},                // a second byte 0x5C, then a real backslash
    {"ﾌｧｲﾙ", "\xCC\xA7\xB2\xD9"},          // half-width kana
    {"①Ⅰ㈱", "\x87\x40\x87\x54\x87\x8A"},  // NEC special characters
    {"ⅰ", "\xFA\x40"},                     // an IBM extension
    {"纊", "\xFA\x5C"},                    // IBM extension and NEC-selected copy: the IBM form
    {"≒∵", "\x81\xE0\x81\xE6"},            // also in NEC row 13: the JIS form
    {"￢", "\x81\xCA"},                    // three copies: the JIS form
    {"～－", "\x81\x60\x81\x7C"},
    {"\x1A\x1C\x7F", "\x1A\x1C\x7F"},  // control characters stay themselves
    {"\xEE\x80\x80", "\xF0\x40"},      // U+E000: the first user-defined character
};

struct TypedForm {
  const char* typed;  // as a Linux input method types it
  std::string sjis;   // the form written
  const char* read;   // the code page's own character, which those bytes read back as
};

// The characters input methods type in place of the code page's own are written as its bytes for
// them; what is read back is the code page's character, as from any Windows file.
inline const TypedForm kTypedForms[] = {
    {"〜", "\x81\x60", "～"},  // U+301C -> U+FF5E
    {"−", "\x81\x7C", "－"},   // U+2212 -> U+FF0D
    {"‖", "\x81\x61", "∥"},    // U+2016 -> U+2225
    {"¢", "\x81\x91", "￠"},   // U+00A2 -> U+FFE0
    {"£", "\x81\x92", "￡"},   // U+00A3 -> U+FFE1
    {"¬", "\x81\xCA", "￢"},   // U+00AC -> U+FFE2
    {"—", "\x81\x5C", "―"},    // U+2014 -> U+2015
    {"10〜20−3",
     "10\x81\x60"
     "20\x81\x7C"
     "3",
     "10～20－3"},
};

struct Refusal {
  std::string utf8;
  std::string unconvertible;
  std::size_t position;  // bytes into utf8
};

// Characters without a Shift-JIS form. One-way mappings come first: the converter may write them,
// but as the bytes of another character, which would change what they mean.
inline const Refusal kRefusals[] = {
    {"a¥b", "¥", 1},  // U+00A5, would become a backslash
    {"‾", "‾", 0},    // U+203E, would become "~"
    {"〜‾", "‾", 3},  // a typed form before it is no refusal
    {"ログ😀", "😀", 6},
    {"한국", "한", 0},
    {"abc€", "€", 3},
    {"é", "é", 0},
    {"a\xFF"
     "b",
     "\xFF", 1},  // not UTF-8
};

// Bytes as they read: every byte that starts no character is one U+FFFD.
inline const Encoding kReadings[] = {
    {"表\\", "\x95\x5C\\"},
    {"纊纊", "\xED\x40\xFA\x5C"},  // the NEC-selected and the IBM copy
    {"≒￢￢", "\x87\x90\xEE\xF9\xFA\x54"},
    {"ｱ", "\xB1"},
    {"\x1A", "\x1A"},
    {"\xEF\xBF\xBD", "\x80"},
    {"\xEF\xBF\xBD", "\xA0"},
    {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xFD\xFE\xFF"},
    {"\xEF\xBF\xBD@", "\x85\x40"},  // an unassigned pair: the byte after the lead is read alone
    {"\xEF\xBF\xBD\n", "\x81\n"},   // a lead byte before a line end: the line end stays
    {"\xEF\xBF\xBD\x7F", "\x81\x7F"},
    {"A\xEF\xBF\xBD", "A\x83"},  // a lead byte at the end
};

}  // namespace logven::shiftjis::cases
