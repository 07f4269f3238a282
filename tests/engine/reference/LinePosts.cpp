#include "LinePosts.h"

#include <limits>

namespace logven::reference {

namespace {

// Byte n of a line, counted from 1 (the line has at least n bytes).
char Byte(std::string_view line, std::size_t n) {
  return line[n - 1];
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Bytes 1 to 5 are digits.
bool FiveDigits(std::string_view line) {
  if (line.size() < 5) return false;
  for (std::size_t n = 1; n <= 5; ++n)
    if (!IsDigit(Byte(line, n))) return false;
  return true;
}

// The greatest index s <= k where holds(s), looked for from k down.
template <class Test>
std::optional<std::size_t> GreatestAtOrBelow(std::size_t k, Test holds) {
  for (std::size_t s = k + 1; s-- > 0;)
    if (holds(s)) return s;
  return std::nullopt;
}

}  // namespace

bool HasNumberAndSlash(std::string_view line) {
  return line.size() >= 6 && FiveDigits(line) && Byte(line, 6) == '/';
}

bool IsNiftyHeader(const Lines& lines, std::size_t i) {
  if (i >= lines.size()) return false;
  // Line i: at least 6 bytes, five digits and "/".
  const std::string_view line = lines[i];
  if (line.size() < 6 || !HasNumberAndSlash(line)) return false;
  // Line i+1: there is one, it has more than 20 bytes, begins with "(", holds a ")", and between the
  // two there are only blanks and digits (or nothing at all).
  if (i + 1 >= lines.size()) return false;
  const std::string_view next = lines[i + 1];
  if (next.size() < 21 || Byte(next, 1) != '(') return false;
  const std::size_t close = next.find(')');
  if (close == std::string_view::npos) return false;
  const std::size_t p = close + 1;  // the position of the first ")", counted from 1
  for (std::size_t n = 2; n <= p - 1; ++n)
    if (Byte(next, n) != ' ' && !IsDigit(Byte(next, n))) return false;
  return true;
}

bool IsBmHeader(const Lines& lines, std::size_t i) {
  if (i >= lines.size()) return false;
  const std::string_view line = lines[i];
  if (line.size() < 6 || line.substr(0, 6) != "-NUM- ") return false;
  if (i + 1 >= lines.size()) return false;
  const std::string_view next = lines[i + 1];
  return next.size() >= 6 && FiveDigits(next) && Byte(next, 6) == ' ';
}

bool IsOtherHeader(const Lines& lines, std::size_t i) {
  if (i >= lines.size()) return false;
  const std::string_view line = lines[i];
  return line.size() >= 6 && FiveDigits(line) && Byte(line, 6) == ' ';
}

std::string_view MessageNumber(std::string_view firstLine) {
  return firstLine.substr(0, 5);
}

std::optional<std::int32_t> RNo(std::string_view secondLine) {
  if (secondLine.empty() || Byte(secondLine, 1) != '(') return std::nullopt;
  const std::size_t close = secondLine.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view inside = secondLine.substr(1, close - 1);
  while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);  // leading blanks
  if (inside.empty()) return std::nullopt;                                   // no digit at all
  std::int64_t value = 0;
  for (const char c : inside) {
    if (!IsDigit(c)) return std::nullopt;  // a blank after a digit, or anything else
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::string_view> ParentNumber(std::string_view secondLine) {
  if (secondLine.size() < 29) return std::nullopt;
  std::string_view field = secondLine.substr(23, 5);  // bytes 24 to 28
  const auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!field.empty() && blankOrControl(field.front())) field.remove_prefix(1);
  while (!field.empty() && blankOrControl(field.back())) field.remove_suffix(1);
  if (field.size() != 5 || !FiveDigits(field)) return std::nullopt;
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
  const auto longLine = [&](std::size_t i) { return lines[i].size() >= 6; };
  if (layout == HostLayout::TwoLine) {
    // The block begins at the greatest s <= k whose line has 6 bytes or more, and ends before the
    // least e >= k + 2 whose line has 6 bytes or more (or at the end of the file).
    const auto s = GreatestAtOrBelow(k, longLine);
    if (!s) return std::nullopt;
    std::size_t e = k + 2;
    while (e < n && !longLine(e)) ++e;
    return PostSpan{*s, e < n ? e : n};
  }
  // The post begins at the greatest s <= k where a post begins, and ends before the least e > s where
  // one begins (or at the end of the file).
  const auto s = GreatestAtOrBelow(k, [&](std::size_t i) { return BeginsPost(layout, lines, i); });
  if (!s) return std::nullopt;
  std::size_t e = *s + 1;
  while (e < n && !BeginsPost(layout, lines, e)) ++e;
  return PostSpan{*s, e};
}

bool PostCounts(HostLayout layout, const Lines& lines, const PostSpan& post) {
  if (layout != HostLayout::Bm) return true;
  return post.first + 1 < lines.size() && lines[post.first + 1].size() >= 20;
}

std::size_t ShownLine(HostLayout layout, const PostSpan& post) {
  return layout == HostLayout::Bm ? post.first + 1 : post.first;
}

}  // namespace logven::reference
