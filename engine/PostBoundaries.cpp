/*
 * Recognises the header lines of the NIFTY, BM and numbered-line layouts and finds, within a
 * vector of lines, the span of the post that holds a given line. The pair and line tests work on
 * string views; the index wrappers check that the lines exist, BeginsPost picks a test by layout,
 * and PostHolding scans back and forward with it.
 */
#include "PostBoundaries.h"

namespace logven::engine {

namespace {
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool FiveDigits(std::string_view s) {
  // Reads five bytes unchecked: the caller must make sure s holds at least five.
  for (std::size_t i = 0; i < 5; ++i)
    if (!IsDigit(s[i])) return false;
  return true;
}
}  // namespace

bool HasNiftyNumberPrefix(std::string_view line) {
  return line.size() >= 6 && FiveDigits(line) && line[5] == '/';
}

bool IsNiftyHeaderPair(std::string_view line, std::string_view next) {
  if (!HasNiftyNumberPrefix(line)) return false;
  // The second line must be over 20 bytes and open with "(" whose ")" encloses only blanks and
  // digits, as in "(  123)"; an empty "()" passes too.
  if (next.size() <= 20 || next[0] != '(') return false;
  const std::size_t close = next.find(')');
  if (close == std::string_view::npos) return false;
  for (std::size_t i = 1; i < close; ++i)
    if (next[i] != ' ' && !IsDigit(next[i])) return false;
  return true;
}

bool IsBmHeaderPair(std::string_view line, std::string_view next) {
  return line.size() >= 6 && line.substr(0, 6) == "-NUM- " && next.size() >= 6 && FiveDigits(next) &&
         next[5] == ' ';
}

bool IsOtherHeaderLine(std::string_view line) { return line.size() >= 6 && FiveDigits(line) && line[5] == ' '; }

bool IsNiftyHeader(const Lines& lines, std::size_t i) {
  return i + 1 < lines.size() && IsNiftyHeaderPair(lines[i], lines[i + 1]);
}

bool IsBmHeader(const Lines& lines, std::size_t i) {
  return i + 1 < lines.size() && IsBmHeaderPair(lines[i], lines[i + 1]);
}

bool IsOtherHeader(const Lines& lines, std::size_t i) { return i < lines.size() && IsOtherHeaderLine(lines[i]); }

std::string_view MessageNumber(std::string_view headerLine) { return headerLine.substr(0, 5); }

std::optional<std::int32_t> RNo(std::string_view secondLine) {
  if (secondLine.empty() || secondLine[0] != '(') return std::nullopt;
  const std::size_t close = secondLine.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::size_t i = 1;
  while (i < close && secondLine[i] == ' ') ++i;
  // All blanks, as in "(   )", give no number; a blank after a digit, as in "( 12 )", fails the
  // digit test.
  if (i == close) return std::nullopt;
  std::int64_t value = 0;
  for (; i < close; ++i) {
    if (!IsDigit(secondLine[i])) return std::nullopt;
    value = value * 10 + (secondLine[i] - '0');
    // Checked after each digit, so value never leaves int64 range and "(2147483648)" gives
    // nullopt.
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::string_view> ParentNumber(std::string_view secondLine) {
  // Trimming blanks and control bytes from a five-byte field leaves five digits only when the field
  // already is five digits.
  if (secondLine.size() < 29) return std::nullopt;
  const std::string_view field = secondLine.substr(23, 5);
  if (!FiveDigits(field)) return std::nullopt;
  return field;
}

bool BeginsPost(HostLayout layout, const Lines& lines, std::size_t i) {
  switch (layout) {
    case HostLayout::Bm:
      return IsBmHeader(lines, i);
    case HostLayout::Other:
      return IsOtherHeader(lines, i);
    default:
      return IsNiftyHeader(lines, i);
  }
}

std::optional<PostSpan> PostHolding(HostLayout layout, const Lines& lines, std::size_t k) {
  const std::size_t n = lines.size();
  if (k >= n) return std::nullopt;
  if (layout == HostLayout::TwoLine) {
    // TwoLine blocks: s backs up to the last line at or before k with six or more bytes; e goes
    // from k+2 past short lines to the next long one, so line k+1 is always in the block. Example:
    // sizes 10,3,8,9 with k=1 give {0,3}.
    std::size_t s = k + 1;
    while (s > 0 && lines[s - 1].size() < 6) --s;
    // No line of six or more bytes at or before k: k lies in no block.
    if (s == 0) return std::nullopt;
    --s;
    std::size_t e = k + 2;
    while (e < n && lines[e].size() < 6) ++e;
    // With k on the last line e starts at n+1, so it is clamped to n.
    return PostSpan{s, e < n ? e : n};
  }
  std::size_t s = k + 1;
  while (s > 0 && !BeginsPost(layout, lines, s - 1)) --s;
  if (s == 0) return std::nullopt;
  --s;
  std::size_t e = s + 1;
  while (e < n && !BeginsPost(layout, lines, e)) ++e;
  return PostSpan{s, e};
}

bool PostCounts(HostLayout layout, const Lines& lines, const PostSpan& post) {
  if (layout != HostLayout::Bm) return true;
  // A BM post counts only when its numbered second line has at least 20 bytes.
  return post.first + 1 < lines.size() && lines[post.first + 1].size() >= 20;
}

std::size_t ShownLine(HostLayout layout, const PostSpan& post) {
  // BM shows the numbered second line; the other layouts show the header line itself.
  return layout == HostLayout::Bm ? post.first + 1 : post.first;
}

}  // namespace logven::engine
