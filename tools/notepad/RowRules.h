#pragma once
// How the display cuts a text into rows. A line ends at CR LF, at LF or at CR alone; any other byte,
// NUL included, is text. A long line continues on further rows, so that a line of tens of megabytes
// never has to be laid out whole: it is cut at every multiple of kMaxRowBytes in the file (moved
// back to where the character that holds it begins) that lies at least half a row after the start
// of the row it ends. Cut places depend on nothing but the bytes near them, so stepping from row to
// row, forwards or backwards, reads a few kilobytes even in the middle of a line of any length. The
// rows of a text that ends with a line end are followed by one empty row, as in an editor; an empty
// text has one empty row.
//
// Every rule here reads only what it needs through a ByteSource, so the same rules serve a file of
// any size and the bytes of a test.
#include <cstdint>

#include "ByteSource.h"

namespace logven::notepad {

inline constexpr std::int64_t kMaxRowBytes = 4096;

// Where characters begin: Shift-JIS (a lead byte and the byte after it) or UTF-8.
enum class CharSet { ShiftJis, Utf8 };

struct Row {
  std::int64_t start = 0;
  std::int64_t end = 0;   // end of the row's text (its line end not included)
  std::int64_t next = 0;  // where the following row begins; size() for the last row
  bool endsLine = false;  // the row ends at a line end (not cut, not the end of the text)
  bool last = false;      // no row follows
  std::int64_t length() const { return end - start; }
};

// The row that begins at start (a row start).
Row rowAt(const ByteSource& text, CharSet chars, std::int64_t start);

// The start of the row before the one that begins at start (> 0).
std::int64_t previousRowStart(const ByteSource& text, CharSet chars, std::int64_t start);

// The start of the row that holds the byte at offset (its line end included); offset size() gives
// the last row.
std::int64_t rowStartContaining(const ByteSource& text, CharSet chars, std::int64_t offset);

// The start of the line that holds the byte at offset (a line end belongs to the line it ends).
// With a floor above 0, -1 when that start lies before floor (only the bytes from floor on are read).
std::int64_t lineStartContaining(const ByteSource& text, std::int64_t offset, std::int64_t floor = 0);

// The first CR or LF at or after offset, or size() when the text ends first: where the line goes.
std::int64_t lineEndFrom(const ByteSource& text, std::int64_t offset);

// Whether the byte at pos begins a character, given that from begins one (from <= pos).
// Shift-JIS: a byte 0x81-0x9F or 0xE0-0xFC starts a double-byte character and the byte after it is
// its second byte, so pos begins one exactly when an even number of such bytes stands right before
// it, counted back to the first byte that is not one (which always ends a character) or to from.
// UTF-8: pos does not hold a continuation byte.
bool isCharStartAt(const ByteSource& text, CharSet chars, std::int64_t from, std::int64_t pos);

// The Shift-JIS test within memory: 1 or 0, or -1 when the run of lead-range bytes before p reaches
// back to floor and floor is not known to begin a character (the caller must look further back).
int shiftJisCharStartIn(const char* floor, const char* p, bool floorBeginsChar);

// The multiple of kMaxRowBytes where the row that begins at start is cut if its line goes on.
constexpr std::int64_t cutMultipleAfter(std::int64_t start) {
  return (start + kMaxRowBytes / 2 + kMaxRowBytes - 1) / kMaxRowBytes * kMaxRowBytes;
}
// The cut at multiple m: m when a character begins there, else where the character that holds m
// begins; from is a character start at or before m (0 will do: the test looks back only as far as
// it must).
std::int64_t cutAt(const ByteSource& text, CharSet chars, std::int64_t from, std::int64_t m);

}  // namespace logven::notepad
