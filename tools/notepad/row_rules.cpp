/*
 * Splits a ByteSource into display rows. A row ends at CR, LF or CR LF, or is cut at kMaxRowBytes
 * on a character boundary so that no character is split. rowAt measures one row from its start.
 * lineStartContaining scans backward for the line's start, and rowStartContaining walks rows
 * forward from there to the row that holds an offset. Every read goes through ByteSource::read, in
 * pieces of at most kChunk.
 */
#include "row_rules.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ShiftJis.h"

namespace logven::notepad {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

bool isLineEndByte(char c) { return c == '\n' || c == '\r'; }

unsigned char byteAt(const ByteSource& text, std::int64_t pos) {
    char c = 0;
    text.read(pos, &c, 1);
    return static_cast<unsigned char>(c);
}

// The first CR or LF in [from, limit), or limit.
std::int64_t findLineEnd(const ByteSource& text, std::int64_t from, std::int64_t limit) {
    // The buffer holds at least 1 byte and at most kChunk, so short ranges allocate little.
    std::vector<char> buffer(std::min<std::int64_t>(kChunk, std::max<std::int64_t>(limit - from, 1)));
    while (from < limit) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(limit - from, buffer.size()));
        const std::size_t got = text.read(from, buffer.data(), want);
        // A read that returns nothing ends the search as if no line end existed.
        if (got == 0) return limit;
        for (std::size_t i = 0; i < got; ++i)
            if (isLineEndByte(buffer[i])) return from + static_cast<std::int64_t>(i);
        from += static_cast<std::int64_t>(got);
    }
    return limit;
}

// Just after the last CR or LF in [0, pos), or 0. Reads a little first, more when the line is long.
std::int64_t lineStartBefore(const ByteSource& text, std::int64_t pos) {
    std::vector<char> buffer(kChunk);
    std::size_t step = 256;
    while (pos > 0) {
        const std::int64_t from = std::max<std::int64_t>(0, pos - static_cast<std::int64_t>(step));
        const std::size_t got = text.read(from, buffer.data(), static_cast<std::size_t>(pos - from));
        const void* lf = ::memrchr(buffer.data(), '\n', got);
        const void* cr = ::memrchr(buffer.data(), '\r', got);
        const char* last = std::max(static_cast<const char*>(lf), static_cast<const char*>(cr));
        if (last != nullptr) return from + (last - buffer.data()) + 1;
        pos = from;
        // Each pass reads four times further back (256, 1024, 4096, 16384, then kChunk), capped so
        // that a read never exceeds the buffer.
        step = std::min(step * 4, kChunk);
    }
    return 0;
}

std::int64_t lineEndLength(const ByteSource& text, std::int64_t e) {
    // CR followed by LF ends the line with 2 bytes; a lone CR, a lone LF, or a CR as the last byte
    // uses 1.
    return byteAt(text, e) == '\r' && e + 1 < text.size() && byteAt(text, e + 1) == '\n' ? 2 : 1;
}

}  // namespace

// Counts the lead-range bytes just before p. An even run means p starts a character, and an odd
// run means p is a trail byte. If the run reaches floor and floor is not known to begin a
// character, the answer is -1 (unknown).
int shiftJisCharStartIn(const char* floor, const char* p, bool floorBeginsChar) {
    const char* q = p;
    while (q > floor && engine::IsLeadByte(static_cast<unsigned char>(q[-1]))) --q;
    if (q == floor && !floorBeginsChar) return -1;
    return ((p - q) % 2) == 0 ? 1 : 0;
}

bool isCharStartAt(const ByteSource& text, CharSet chars, std::int64_t from, std::int64_t pos) {
    // Offsets at or before from, or at or after the end, count as character starts.
    if (pos <= from || pos >= text.size()) return true;
    if (chars == CharSet::Utf8) return (byteAt(text, pos) & 0xC0) != 0x80;
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(kChunk, pos - from)));
    std::int64_t run = 0;  // lead-range bytes right before pos, counted so far
    for (std::int64_t end = pos; end > from;) {
        const std::int64_t begin = std::max<std::int64_t>(from, end - static_cast<std::int64_t>(buffer.size()));
        const std::size_t got = text.read(begin, buffer.data(), static_cast<std::size_t>(end - begin));
        for (std::size_t i = got; i > 0; --i) {
            // A trail byte can itself lie in the lead range, so only the parity of the run
            // decides: three lead-range bytes after a non-lead byte make pos a trail byte.
            if (!engine::IsLeadByte(static_cast<unsigned char>(buffer[i - 1]))) return run % 2 == 0;
            ++run;
        }
        end = begin;
    }
    // Reaching from is treated as reaching a character start.
    return run % 2 == 0;
}

std::int64_t cutBefore(const ByteSource& text, CharSet chars, std::int64_t from, std::int64_t limit) {
    if (chars == CharSet::Utf8) {
        std::int64_t p = limit;
        while (p > from && limit - p < 3 && (byteAt(text, p) & 0xC0) == 0x80) --p;
        return p > from ? p : limit;
    }
    // A limit that falls on a trail byte moves back one byte, so the two-byte character goes to
    // the next row.
    return isCharStartAt(text, chars, from, limit) ? limit : limit - 1;
}

Row rowAt(const ByteSource& text, CharSet chars, std::int64_t start) {
    const std::int64_t size = text.size();
    Row row;
    row.start = start;
    // A start at or past the end gives an empty last row at size.
    if (start >= size) {
        row.start = row.end = row.next = size;
        row.last = true;
        return row;
    }
    // The extra byte lets a line end that sits exactly at kMaxRowBytes be found, so such a line is
    // not cut.
    const std::int64_t limit = std::min(size, start + kMaxRowBytes + 1);
    const std::int64_t e = findLineEnd(text, start, limit);
    if (e < limit) {
        row.end = e;
        row.next = e + lineEndLength(text, e);
        row.endsLine = true;
    } else if (size - start <= kMaxRowBytes) {
        row.end = row.next = size;
        row.last = true;
    } else {
        // A cut row has endsLine false and next equal to end, so the following row continues the
        // same line.
        row.end = row.next = cutBefore(text, chars, start, start + kMaxRowBytes);
    }
    return row;
}

std::int64_t lineStartContaining(const ByteSource& text, std::int64_t offset) {
    offset = std::clamp<std::int64_t>(offset, 0, text.size());
    // The LF of a CR LF belongs with its CR to the line they end.
    if (offset > 0 && offset < text.size() && byteAt(text, offset) == '\n' && byteAt(text, offset - 1) == '\r')
        --offset;
    return lineStartBefore(text, offset);
}

std::int64_t rowStartContaining(const ByteSource& text, CharSet chars, std::int64_t offset) {
    offset = std::clamp<std::int64_t>(offset, 0, text.size());
    std::int64_t start = lineStartContaining(text, offset);
    // Walks forward row by row from the line start until a row's next passes offset, or the last
    // row is reached.
    while (true) {
        const Row row = rowAt(text, chars, start);
        if (row.last || row.next > offset)
            return row.start;
        start = row.next;
    }
}

std::int64_t previousRowStart(const ByteSource& text, CharSet chars, std::int64_t start) {
    if (start <= 0) return 0;
    // start - 1 is the previous row's last byte or its line end, so the row holding it is the
    // previous row.
    return rowStartContaining(text, chars, start - 1);
}

}  // namespace logven::notepad
