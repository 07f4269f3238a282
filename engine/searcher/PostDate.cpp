/*
 * Finds "YY/MM/DD" dates in header lines and checks month and day against the calendar. PostDateOf
 * picks the line to search by layout. NIFTY layouts read the date just after the RNo. The others
 * scan the whole line with DateInLine, which tries DateAt at each digit that starts a stand-alone
 * group and keeps scanning past candidates that fail.
 */
#include "searcher/PostDate.h"

#include "searcher/PostBoundaries.h"

namespace logven::engine {

namespace {
constexpr bool IsDateByte(char c) {
  return IsDigit(c) || c == '/';
}

int TwoDigits(std::string_view s) {
  return (s[0] - '0') * 10 + (s[1] - '0');
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 and 2024 are leap years, 2100 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The shape "NN/NN/NN" at the start of text.
bool HasDateShape(std::string_view text) {
  return text.size() >= 8 && IsDigit(text[0]) && IsDigit(text[1]) && text[2] == '/' && IsDigit(text[3]) &&
         IsDigit(text[4]) && text[5] == '/' && IsDigit(text[6]) && IsDigit(text[7]);
}
}  // namespace

std::optional<PostDate> DateAt(std::string_view text) {
  // Digits and "/" are never the second byte of a Shift-JIS character: the bytes are what they seem.
  if (!HasDateShape(text)) return std::nullopt;
  // A digit or "/" as the ninth byte means a longer group, such as "24/01/051", and that is no
  // date.
  if (text.size() > 8 && IsDateByte(text[8])) return std::nullopt;
  const int yy = TwoDigits(text.substr(0, 2));
  const int month = TwoDigits(text.substr(3, 2));
  const int day = TwoDigits(text.substr(6, 2));
  // "24/02/29" gives 2024, a leap year, so day 29 passes the check below; "23/02/29" fails it.
  const int year = yy >= 87 ? 1900 + yy : 2000 + yy;
  if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return std::nullopt;
  return PostDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(month), static_cast<std::int8_t>(day)};
}

std::optional<PostDate> NiftyHeaderDate(std::string_view secondLine) {
  const std::size_t close = secondLine.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::size_t at = close + 1;
  while (at < secondLine.size() && secondLine[at] == ' ') ++at;
  return DateAt(secondLine.substr(at));
}

std::optional<PostDate> DateInLine(std::string_view line) {
  for (std::size_t at = 0; at + 8 <= line.size(); ++at) {
    // Only a digit with no digit or "/" before it may start a date. So "1/24/01/05" yields
    // nothing: "1/" fails the shape test, and every later digit follows a digit or "/".
    if (!IsDigit(line[at]) || (at > 0 && IsDateByte(line[at - 1]))) continue;
    if (const auto date = DateAt(line.substr(at))) return date;
  }
  return std::nullopt;
}

std::optional<PostDate> PostDateOf(HostLayout layout, std::string_view first, std::string_view second) {
  switch (layout) {
    case HostLayout::Nifty:
    case HostLayout::NiftyTitles:
    case HostLayout::NiftyTree:
    case HostLayout::NiftyChildTree:
      return NiftyHeaderDate(second);
    case HostLayout::Bm:
      if (const auto date = DateInLine(first)) return date;
      return DateInLine(second);
    case HostLayout::Other:
    case HostLayout::TwoLine:
      return DateInLine(first);
  }
  // Reached only for a layout value that none of the cases names.
  return std::nullopt;
}

}  // namespace logven::engine
