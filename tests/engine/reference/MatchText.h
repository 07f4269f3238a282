#pragma once
// Matching as every search does it: a line and the keywords are upper-cased alike, and a keyword is
// found only where a character begins. Texts are Shift-JIS bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace logven::reference {

// A byte 0x81 to 0x9F or 0xE0 to 0xFC begins a double-byte character; the byte after it is its second.
bool BeginsDoubleByte(unsigned char b);

// ASCII a to z become A to Z; the second byte of a double-byte character keeps its case, and so does
// everything else. The result goes to out, whose storage is reused.
void UpperTextInto(std::string_view text, std::string& out);

// The 1-based position of the first occurrence of needle in text that does not begin on the second
// byte of a double-byte character (text read from its first byte); 0 when there is none, or when
// either is empty.
std::size_t FindText(std::string_view needle, std::string_view text);

}  // namespace logven::reference
