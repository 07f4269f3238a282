// The reported posts counted by month: the series itself (gaps, the first post of each month, posts
// without a date), and the series a run fills through its hook against a plain count of the posts a
// log was made with, in every layout, one file after another and several at once, through a small
// window and with parts waiting in temporary files, and in the thread-tree search.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "MonthSeries.h"
#include "SpoolText.h"
#include "ThreadSearch.h"

namespace logven::engine {
namespace {

using logven::testing::CrLf;
using Strings = std::vector<std::string>;

std::string MonthName(int year, int month) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d", year, month);
  return text;
}

TEST(MonthSeries, CountsMonthsWithGapsAndTheFirstPostOfEach) {
  MonthSeries series;
  EXPECT_TRUE(series.Months().empty());
  series.Add(PostDate{1999, 11, 30}, 100);
  series.Add(std::nullopt, 150);
  series.Add(PostDate{2000, 2, 1}, 200);
  series.Add(PostDate{1999, 11, 1}, 300);  // later in the result, though earlier in the month
  series.Add(PostDate{1998, 12, 31}, 400);
  series.Add(PostDate{2000, 2, 29}, 500);
  const std::vector<MonthSeries::Month> expected = {
      {1998, 12, 1, 400}, {1999, 1, 0, 0},    {1999, 2, 0, 0},  {1999, 3, 0, 0}, {1999, 4, 0, 0},
      {1999, 5, 0, 0},    {1999, 6, 0, 0},    {1999, 7, 0, 0},  {1999, 8, 0, 0}, {1999, 9, 0, 0},
      {1999, 10, 0, 0},   {1999, 11, 2, 100}, {1999, 12, 0, 0}, {2000, 1, 0, 0}, {2000, 2, 2, 200},
  };
  EXPECT_EQ(series.Months(), expected);
  EXPECT_EQ(series.undated(), 1);
  EXPECT_EQ(series.total(), 6);
}

TEST(MonthSeries, HoldsTheWholeRangeOfTwoDigitYears) {
  MonthSeries series;
  series.Add(PostDate{2086, 12, 31}, 7);
  series.Add(PostDate{1987, 1, 1}, 9);
  const auto months = series.Months();
  ASSERT_EQ(months.size(), 1200u);
  EXPECT_EQ(months.front(), (MonthSeries::Month{1987, 1, 1, 9}));
  EXPECT_EQ(months.back(), (MonthSeries::Month{2086, 12, 1, 7}));
  EXPECT_EQ(series.undated(), 0);
}

// ---- runs ----

// The dates the made posts carry, with the month a reader counts each under ("none": no date).
const struct {
  const char* text;
  const char* month;
} kDates[] = {
    {"98/01/23", "1998-01"}, {"98/01/02", "1998-01"}, {"98/03/31", "1998-03"},
    {"99/12/31", "1999-12"}, {"00/01/01", "2000-01"}, {"00/02/29", "2000-02"},
    {"98/02/30", "none"},    {"99/13/01", "none"},    {"", "none"},
};

struct MadeLogs {
  logven::testing::MemoryLogs logs;
  std::vector<RegisteredEntry> entries;
  // Of every post that holds the keyword, in file order: its month and its first line.
  std::vector<std::pair<std::string, std::string>> reported;
};

// The header of a post of the layout with the number n and a date (or none), and whether the keyword
// goes in it; its body follows.
Strings MadePost(HostLayout layout, int n, const std::string& date, bool key) {
  char number[16];
  std::snprintf(number, sizeof number, "%05d", n);
  const std::string when = date.empty() ? "--/--/-- 12:34" : date + " 12:34";
  const std::string body = key ? "the KEY is here" : "nothing";
  switch (layout) {
    case HostLayout::Bm:
      return {"-NUM- 0001", std::string(number) + " SUBJECT-OF-THE-POST HANDLE " + when, body};
    case HostLayout::Other:
      return {std::string(number) + " SUBJECT HANDLE " + when, body};
    case HostLayout::TwoLine:  // the keyword in the block's first line: the block begins there
      return {(key ? "KEY" : "") + std::string("HANDLE") + number + " " + when, "said"};
    default:
      return {std::string(number) + "/01240 VEL00001  HANDLE  SUBJECT", "(1)    " + when + "  " + "     x", body};
  }
}

MadeLogs MakeLogs(HostLayout layout, unsigned seed) {
  std::mt19937 rng(seed);
  MadeLogs made;
  int n = 0;
  for (int f = 0; f < 3; ++f) {
    Strings lines = {"a title line above the first post"};
    const int posts = 5 + static_cast<int>(rng() % 40);
    for (int p = 0; p < posts; ++p) {
      const auto& date = kDates[rng() % std::size(kDates)];
      const bool key = layout == HostLayout::NiftyTitles || rng() % 3 != 0;
      const Strings post = MadePost(layout, ++n, date.text, key);
      if (key) made.reported.emplace_back(date.month, post[0]);
      lines.insert(lines.end(), post.begin(), post.end());
    }
    const std::string name = "M" + std::to_string(f) + ".LOG";
    made.logs.files[name] = CrLf(lines);
    made.entries.push_back({name, true, ""});
  }
  return made;
}

struct Counted {
  std::map<std::string, std::int64_t> months;  // months with posts
  std::int64_t undated = 0;
  std::map<std::string, std::string> firstLines;  // the first line at each month's first post
  bool gapsOnly = true;                           // the months between hold no posts: zero
};

Counted CountedBy(const MonthSeries& series, const std::string& result) {
  Counted c;
  c.undated = series.undated();
  const auto months = series.Months();
  for (std::size_t i = 0; i < months.size(); ++i) {
    const auto& m = months[i];
    if (i > 0) {
      const auto& before = months[i - 1];
      if (before.year * 12 + before.month + 1 != m.year * 12 + m.month) c.gapsOnly = false;  // not in a row
    }
    if (m.posts == 0) continue;
    const std::string name = MonthName(m.year, m.month);
    c.months[name] = m.posts;
    const std::size_t end = result.find("\r\n", m.firstPost);
    c.firstLines[name] = m.firstPost < result.size() ? result.substr(m.firstPost, end - m.firstPost) : "?";
  }
  return c;
}

Counted PlainCount(const MadeLogs& made) {
  Counted c;
  for (const auto& [month, line] : made.reported) {
    if (month == std::string("none")) {
      ++c.undated;
      continue;
    }
    if (c.months[month]++ == 0) c.firstLines[month] = line;
  }
  return c;
}

void ExpectSame(const Counted& got, const Counted& want, const std::string& what) {
  EXPECT_EQ(got.months, want.months) << what;
  EXPECT_EQ(got.undated, want.undated) << what;
  EXPECT_EQ(got.firstLines, want.firstLines) << what;
  EXPECT_TRUE(got.gapsOnly) << what;
}

TEST(MonthSeriesRun, KeywordRunsCountAsAPlainCountInEveryLayout) {
  const struct {
    const char* name;
    std::size_t window;
    unsigned threads;
    std::size_t partQueue;
  } ways[] = {
      {"one file after another", 0, 1, 0},
      {"a small window", 64, 1, 0},
      {"files at once", 0, 2, 0},
      {"files at once, parts waiting in temporary files", 64, 3, 1},
  };
  for (const HostLayout layout :
       {HostLayout::Nifty, HostLayout::Bm, HostLayout::Other, HostLayout::TwoLine, HostLayout::NiftyTitles}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      const MadeLogs made = MakeLogs(layout, seed * 7 + static_cast<unsigned>(layout));
      const auto prepared = PrepareKeywordSearch({layout, "key", ',', false, made.entries, false});
      ASSERT_TRUE(prepared.ok);
      for (const auto& way : ways) {
        const std::string what =
            std::to_string(static_cast<int>(layout)) + " seed " + std::to_string(seed) + ", " + way.name;
        SearchOptions options = made.logs.Options(way.window, way.threads);
        options.partQueueBytes = way.partQueue;
        MonthSeries series;
        std::int64_t calls = 0;
        SearchHooks hooks;
        hooks.postDated = [&](std::optional<PostDate> date, std::uint64_t postStart) {
          series.Add(date, postStart);
          ++calls;
        };
        SearchOutput out;
        const RunOutcome outcome = RunKeywordSearch(prepared.request, hooks, out, options);
        ASSERT_EQ(outcome.end, RunEnd::Finished) << what;
        EXPECT_EQ(outcome.total, static_cast<std::int64_t>(made.reported.size())) << what;
        EXPECT_EQ(calls, outcome.total) << what;  // once for each post
        ExpectSame(CountedBy(series, logven::testing::SpoolText(out.result)), PlainCount(made), what);
      }
    }
  }
}

TEST(MonthSeriesRun, ThreadTreeRunsCountTheirPosts) {
  // A thread of RNo 1 where every post answers an earlier one, and posts of RNo 2 that are not in it.
  std::mt19937 rng(5);
  Strings lines;
  MadeLogs made;
  std::vector<int> thread;  // the numbers of RNo 1 so far
  for (int n = 1; n <= 30; ++n) {
    const auto& date = kDates[rng() % std::size(kDates)];
    char number[16], parent[16];
    std::snprintf(number, sizeof number, "%05d", n);
    std::snprintf(parent, sizeof parent, "%05d", thread.empty() ? 0 : thread[rng() % thread.size()]);
    const int rno = n % 4 == 0 ? 2 : 1;
    if (rno == 1) thread.push_back(n);
    const std::string when = std::string(*date.text ? date.text : "--/--/--") + " 12:34  ";
    const std::string first = std::string(number) + "/01240 VEL00001  HANDLE  SUBJECT";
    lines.push_back(first);
    lines.push_back("(" + std::to_string(rno) + ")    " + when + (n == 1 || rno == 2 ? "     " : parent) + " x");
    lines.push_back("body");
    if (rno == 1) made.reported.emplace_back(date.month, first);  // reported by number: in this order
  }
  made.logs.files["T.LOG"] = CrLf(lines);
  const auto prepared = PrepareThreadSearch({HostLayout::NiftyTree, "1;1", ';', {{"T.LOG", true, ""}}, false});
  ASSERT_TRUE(prepared.ok);
  MonthSeries series;
  SearchHooks hooks;
  hooks.postDated = [&](std::optional<PostDate> date, std::uint64_t postStart) { series.Add(date, postStart); };
  SearchOutput out;
  const ThreadOutcome outcome = RunThreadSearch(prepared.request, hooks, out, made.logs.Options());
  ASSERT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.total, static_cast<std::int64_t>(made.reported.size()));
  EXPECT_EQ(series.total(), outcome.total);
  ExpectSame(CountedBy(series, logven::testing::SpoolText(out.result)), PlainCount(made), "thread tree");
}

}  // namespace
}  // namespace logven::engine
