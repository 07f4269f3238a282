#include "RowRules.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "shiftjis/LeadBytes.h"
#include "shiftjis/LineEnds.h"
#include "shiftjis/Utf8Char.h"

namespace logven::notepad {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

unsigned char byteAt(const ByteSource& text, std::int64_t pos) {
  char c = 0;
  text.read(pos, &c, 1);
  return static_cast<unsigned char>(c);
}

// The first CR or LF in [from, limit), or limit. Reads a little first (most lines are short), more
// as the line goes on.
std::int64_t findLineEnd(const ByteSource& text, std::int64_t from, std::int64_t limit) {
  char small[256];
  std::vector<char> large;
  std::size_t step = sizeof small;
  while (from < limit) {
    char* buffer = small;
    if (step > sizeof small) {
      large.resize(step);
      buffer = large.data();
    }
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(limit - from, static_cast<std::int64_t>(step)));
    const std::size_t got = text.read(from, buffer, want);
    if (got == 0) return limit;
    const char* end = text::FindLineEnd(buffer, buffer + got);
    if (end < buffer + got) return from + (end - buffer);
    from += static_cast<std::int64_t>(got);
    step = std::min<std::size_t>(step * 16, kChunk);
  }
  return limit;
}

// Just after the last CR or LF in [floor, pos); when there is none there, 0 for floor 0 (the start
// of the text begins a line) and -1 otherwise. Reads a little first, more when the line is long.
std::int64_t lineStartBefore(const ByteSource& text, std::int64_t pos, std::int64_t floor = 0) {
  char small[256];
  std::vector<char> large;
  std::size_t step = sizeof small;
  floor = std::max<std::int64_t>(0, floor);
  while (pos > floor) {
    char* buffer = small;
    if (step > sizeof small) {
      large.resize(step);
      buffer = large.data();
    }
    const std::int64_t from = std::max<std::int64_t>(floor, pos - static_cast<std::int64_t>(step));
    const std::size_t got = text.read(from, buffer, static_cast<std::size_t>(pos - from));
    const char* start = text::FindLineStart(buffer + got, buffer);
    if (start > buffer) return from + (start - buffer);
    pos = from;
    step = std::min(step * 4, kChunk);
  }
  return floor == 0 ? 0 : -1;
}

std::int64_t lineEndLength(const ByteSource& text, std::int64_t e) {
  char two[2];
  const std::size_t got = text.read(e, two, e + 1 < text.size() ? 2 : 1);
  return static_cast<std::int64_t>(text::LineEndLength(two, two + got));
}

}  // namespace

int shiftJisCharStartIn(const char* floor, const char* p, bool floorBeginsChar) {
  const std::size_t run = text::LeadRunBefore(floor, p);
  if (run == static_cast<std::size_t>(p - floor) && !floorBeginsChar) return -1;
  return run % 2 == 0 ? 1 : 0;
}

bool isCharStartAt(const ByteSource& text, CharSet chars, std::int64_t from, std::int64_t pos) {
  if (pos <= from || pos >= text.size()) return true;
  if (chars == CharSet::Utf8) return !text::IsUtf8Continuation(byteAt(text, pos));
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(4096, pos - from)));
  std::size_t run = 0;  // lead-range bytes right before pos, counted so far
  for (std::int64_t end = pos; end > from;) {
    const std::int64_t begin = std::max<std::int64_t>(from, end - static_cast<std::int64_t>(buffer.size()));
    const std::size_t got = text.read(begin, buffer.data(), static_cast<std::size_t>(end - begin));
    const std::size_t more = text::LeadRunBefore(buffer.data(), buffer.data() + got);
    run += more;
    if (more < got) break;  // a byte that is no lead byte ends the run
    end = begin;
  }
  return run % 2 == 0;
}

std::int64_t cutAt(const ByteSource& text, CharSet chars, std::int64_t from, std::int64_t m) {
  if (chars == CharSet::Utf8) {
    // Back over at most three continuation bytes; bytes that are no UTF-8 stay where they are.
    std::int64_t p = m;
    while (p > from && m - p < 3 && p < text.size() && text::IsUtf8Continuation(byteAt(text, p))) --p;
    return p < text.size() && text::IsUtf8Continuation(byteAt(text, p)) ? m : p;
  }
  return isCharStartAt(text, chars, from, m) ? m : m - 1;
}

Row rowAt(const ByteSource& text, CharSet chars, std::int64_t start) {
  const std::int64_t size = text.size();
  Row row;
  row.start = start;
  if (start >= size) {
    row.start = row.end = row.next = size;
    row.last = true;
    return row;
  }
  const std::int64_t m = cutMultipleAfter(start);
  const std::int64_t limit = std::min(size, m + 1);
  const std::int64_t e = findLineEnd(text, start, limit);
  // Where the line ends (the end of the text counts as one), or -1 when it goes on past m.
  const std::int64_t lineEnd = e < limit ? e : (size <= m ? size : -1);
  // Only a line that ends within the last bytes before m needs the cut place to decide.
  const std::int64_t cut = lineEnd >= 0 && lineEnd <= m - 3 ? m : cutAt(text, chars, start, m);
  if (lineEnd >= 0 && lineEnd <= cut) {
    row.end = lineEnd;
    if (e < limit) {
      row.next = e + lineEndLength(text, e);
      row.endsLine = true;
    } else {
      row.next = size;
      row.last = true;
    }
  } else {
    row.end = row.next = cut;
  }
  return row;
}

std::int64_t lineEndFrom(const ByteSource& text, std::int64_t offset) {
  return findLineEnd(text, std::clamp<std::int64_t>(offset, 0, text.size()), text.size());
}

std::int64_t lineStartContaining(const ByteSource& text, std::int64_t offset, std::int64_t floor) {
  offset = std::clamp<std::int64_t>(offset, 0, text.size());
  // The LF of a CR LF belongs with its CR to the line they end.
  if (offset > 0 && offset < text.size() && byteAt(text, offset) == '\n' && byteAt(text, offset - 1) == '\r') --offset;
  return lineStartBefore(text, offset, floor);
}

std::int64_t rowStartContaining(const ByteSource& text, CharSet chars, std::int64_t offset) {
  offset = std::clamp<std::int64_t>(offset, 0, text.size());
  // The line's start when it is near; else a cut at least one row back, which is a row start.
  std::int64_t start = lineStartContaining(text, offset, offset - 3 * kMaxRowBytes);
  if (start < 0) start = cutAt(text, chars, 0, offset / kMaxRowBytes * kMaxRowBytes - kMaxRowBytes);
  while (true) {
    const Row row = rowAt(text, chars, start);
    if (row.last || row.next > offset) return row.start;
    start = row.next;
  }
}

std::int64_t previousRowStart(const ByteSource& text, CharSet chars, std::int64_t start) {
  if (start <= 0) return 0;
  return rowStartContaining(text, chars, start - 1);
}

}  // namespace logven::notepad
