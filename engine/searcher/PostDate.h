#pragma once
// The date of a post, read from its header lines as "YY/MM/DD". Two-digit years 87..99 are 1987..1999
// and 00..86 are 2000..2086. A post whose header holds no valid date has none.
#include <cstdint>
#include <optional>
#include <string_view>

#include "HostLayout.h"

namespace logven::engine {

struct PostDate {
  std::int16_t year = 0;  // four digits
  std::int8_t month = 0;  // 1..12
  std::int8_t day = 0;    // 1..the last day of that month
  friend bool operator==(const PostDate&, const PostDate&) = default;
};

// "YY/MM/DD" at the start of text, with nothing but a byte other than a digit or "/" after it; the
// month 01..12 and the day one that month has (29 February in leap years only).
std::optional<PostDate> DateAt(std::string_view text);

// NIFTY's second header line: after the ")" of "(RNo)" and the blanks that follow it.
std::optional<PostDate> NiftyHeaderDate(std::string_view secondLine);

// The first valid date of that form in a line that stands apart: no digit or "/" just before it. A
// group of that form that is no date (such as "99/13/45") is passed over.
std::optional<PostDate> DateInLine(std::string_view line);

// The date of a post from its first two lines (second: empty when the post has one line), by the
// lines its layout calls the header: NIFTY (and its titles and trees) the second line, where the date
// stands after the RNo; BM the "-NUM-" line, then the numbered line; その他 the numbered line; 2Line
// the first line of the block (its second line is what was said).
std::optional<PostDate> PostDateOf(HostLayout layout, std::string_view first, std::string_view second);

}  // namespace logven::engine
