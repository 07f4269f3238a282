// The date of a post from its header lines: the form "YY/MM/DD", the century of a two-digit year, the
// dates that do not exist, and which lines of each layout hold it.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "searcher/PostDate.h"

namespace logven::engine {
namespace {

using logven::testing::Sj;

std::string Shown(std::optional<PostDate> date) {
  if (!date) return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
  return text;
}

TEST(PostDate, FormCenturyAndValidDays) {
  const struct {
    const char* text;
    const char* date;
  } cases[] = {
      {"98/01/23 12:34", "1998-01-23"},
      {"87/01/01", "1987-01-01"},  // the first year of the 1900s
      {"99/12/31", "1999-12-31"},
      {"00/01/01", "2000-01-01"},
      {"86/12/31", "2086-12-31"},  // the last year of the 2000s
      {"00/02/29", "2000-02-29"},  // divisible by 400: a leap year
      {"04/02/29", "2004-02-29"},
      {"96/02/29", "1996-02-29"},
      {"99/02/29", "none"},
      {"98/04/31", "none"},
      {"98/06/30", "1998-06-30"},
      {"98/13/01", "none"},
      {"98/00/10", "none"},
      {"98/01/00", "none"},
      {"98/01/32", "none"},
      {"98/1/23 ", "none"},
      {"98-01-23", "none"},
      {"98/01/2", "none"},
      {"98/01/234", "none"},  // a longer group of digits is not that form
      {"98/01/23/4", "none"},
      {"98/01/23a", "1998-01-23"},
      {"", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(DateAt(c.text)), c.date) << c.text;
}

TEST(PostDate, NiftyDateStandsAfterTheRno) {
  const struct {
    std::string line;
    const char* date;
  } cases[] = {
      {Sj("(12)   98/01/23 12:34  00100 ひろし"), "1998-01-23"},
      {"(3)    05/11/30 23:59", "2005-11-30"},
      {"(3)05/11/30", "2005-11-30"},
      {"( 7)   87/03/04", "1987-03-04"},
      {"(12)   98/02/30 12:34", "none"},
      {"(12)   12:34 98/01/23", "none"},  // the date must come first
      {"(12)   ", "none"},
      {"12   98/01/23", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(NiftyHeaderDate(c.line)), c.date) << c.line;
}

TEST(PostDate, DateInALineStandsApart) {
  const struct {
    std::string line;
    const char* date;
  } cases[] = {
      {Sj("00011 古いログを探すコツ        ひろし       96/04/01 21:00"), "1996-04-01"},
      {Sj("ひろし：96/04/01"), "1996-04-01"},
      {"00001 1998/01/23 10:00", "none"},  // part of a four-digit year
      {"00001 x12/01/23", "2012-01-23"},
      {"00001 3/04/05/06", "none"},
      {"00001 12/34/56 then 97/05/06", "1997-05-06"},  // a group that is no date is passed over
      {"00001 no date here", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(DateInLine(c.line)), c.date) << c.line;
}

TEST(PostDate, EachLayoutReadsItsHeaderLines) {
  const std::string niftyFirst = "00100/01240 VEL00100  HANDLE  SUBJECT 99/09/09";
  const struct {
    HostLayout layout;
    std::string first, second;
    const char* date;
  } cases[] = {
      {HostLayout::Nifty, niftyFirst, "(3)    98/01/23 12:34  00100 x", "1998-01-23"},
      {HostLayout::Nifty, niftyFirst, "(3)    no date 98/01/23", "none"},  // the first line is not looked at
      {HostLayout::NiftyTitles, niftyFirst, "(3)    01/02/03 12:34", "2001-02-03"},
      {HostLayout::NiftyTree, niftyFirst, "(3)    88/08/08 12:34", "1988-08-08"},
      {HostLayout::NiftyChildTree, niftyFirst, "(3)    86/08/08 12:34", "2086-08-08"},
      {HostLayout::Bm, "-NUM- 0001", "00011 SUBJECT  HANDLE 96/04/01 21:00", "1996-04-01"},
      {HostLayout::Bm, "-NUM- 0001 97/01/02", "00011 SUBJECT  HANDLE 96/04/01 21:00", "1997-01-02"},
      {HostLayout::Bm, "-NUM- 0001", "00011 SUBJECT  HANDLE", "none"},
      {HostLayout::Other, "00001 SUBJECT  HANDLE 99/12/31 23:59", "body 01/01/01", "1999-12-31"},
      {HostLayout::Other, "00001 SUBJECT  HANDLE", "body 01/01/01", "none"},  // the body is no header
      {HostLayout::TwoLine, "HANDLE 00/01/01 00:00", "said 98/01/01", "2000-01-01"},
      {HostLayout::TwoLine, "HANDLE", "said 98/01/01", "none"},
      {HostLayout::Other, "00001 SUBJECT", "", "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Shown(PostDateOf(c.layout, c.first, c.second)), c.date) << static_cast<int>(c.layout) << " " << c.first;
}

}  // namespace
}  // namespace logven::engine
