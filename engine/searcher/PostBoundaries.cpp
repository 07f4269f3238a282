/*
 * Recognises the lines that begin a post in each host layout and reads the message number, RNo and
 * parent number from a NIFTY header pair. The header tests share FiveDigits, and the field readers
 * expect lines that those tests have already accepted.
 */
#include "searcher/PostBoundaries.h"

namespace logven::engine {

namespace {
// Reads s[0..4] without a bounds check, so each caller here first makes sure of the size: at least
// six bytes for the line tests, and exactly five for ParentNumber's field.
bool FiveDigits(std::string_view s) {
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
  // The second line must be longer than 20 bytes and begin with "(", and only blanks and digits
  // may stand before the first ")". Both "(  42) 24/01/05 12:00 ab" and an empty "()" with enough
  // text after it pass.
  if (next.size() <= 20 || next[0] != '(') return false;
  const std::size_t close = next.find(')');
  if (close == std::string_view::npos) return false;
  for (std::size_t i = 1; i < close; ++i)
    if (next[i] != ' ' && !IsDigit(next[i])) return false;
  return true;
}

bool IsBmHeaderPair(std::string_view line, std::string_view next) {
  return line.size() >= 6 && line.substr(0, 6) == "-NUM- " && next.size() >= 6 && FiveDigits(next) && next[5] == ' ';
}

bool IsOtherHeaderLine(std::string_view line) {
  return line.size() >= 6 && FiveDigits(line) && line[5] == ' ';
}

std::string_view MessageNumber(std::string_view headerLine) {
  return headerLine.substr(0, 5);
}

std::optional<std::int32_t> RNo(std::string_view secondLine) {
  if (secondLine.empty() || secondLine[0] != '(') return std::nullopt;
  const std::size_t close = secondLine.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::size_t i = 1;
  while (i < close && secondLine[i] == ' ') ++i;
  if (i == close) return std::nullopt;
  std::int64_t value = 0;
  for (; i < close; ++i) {
    if (!IsDigit(secondLine[i])) return std::nullopt;
    value = value * 10 + (secondLine[i] - '0');
    // The check runs after each digit, so "(99999999999)" gives none once the value passes
    // INT32_MAX, with no wrap. A blank after the digits, as in "(12 )", also gives none.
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

}  // namespace logven::engine
