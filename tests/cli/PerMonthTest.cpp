// logven-cli search --per-month: the posts found per month of their date, gaps included, and the posts
// without a date, against the posts the logs were made with and the count of a plain run.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixtures.h"
#include "MonthLines.h"
#include "RunProgram.h"
#include "TempHome.h"

namespace logven::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(MonthLines, EveryMonthFromFirstToLastThenNone) {
  engine::MonthSeries series;
  EXPECT_EQ(engine::MonthLines(series), "none\t0\n");
  series.Add(engine::PostDate{2000, 1, 5}, 0);
  series.Add(std::nullopt, 10);
  series.Add(engine::PostDate{1999, 11, 30}, 20);
  series.Add(engine::PostDate{2000, 1, 31}, 30);
  EXPECT_EQ(engine::MonthLines(series), "1999-11\t1\n1999-12\t0\n2000-01\t2\nnone\t1\n");
}

// A NIFTY post of the number with the date (or "--/--/--") in its second header line.
Strings NiftyPost(int number, const std::string& date, const std::string& body) {
  char first[64];
  std::snprintf(first, sizeof first, "%05d/01240 VEL00001  HANDLE  SUBJECT", number);
  return {first, "(1)    " + date + " 12:34        x", body};
}

class PerMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("permonth");
    // Posts that hold "ログ": 1999-11 twice, 2000-01 (after a month without posts), 2000-02 (29th),
    // one bad date and one without a date; and posts that do not hold it, in months of their own.
    a_ = WriteLog(dir_, "a.log",
                  CrLf(Cat({{Sj("会議室")},
                            NiftyPost(1, "99/11/02", Sj("ログの話")),
                            NiftyPost(2, "99/10/01", "nothing"),
                            NiftyPost(3, "99/11/30", Sj("またログ")),
                            NiftyPost(4, "99/02/29", Sj("ログ、日付が違う"))})));
    b_ = WriteLog(dir_, "b.log",
                  CrLf(Cat({NiftyPost(5, "00/01/15", Sj("ログ")), NiftyPost(6, "--/--/--", Sj("ログ日付なし")),
                            NiftyPost(7, "00/03/01", "nothing"), NiftyPost(8, "00/02/29", Sj("ログ閏日"))})));
  }
  std::string dir_, a_, b_;
};

TEST_F(PerMonth, PrintsTheSeriesInsteadOfTheSummary) {
  const std::string expected = "1999-11\t2\n1999-12\t0\n2000-01\t1\n2000-02\t1\nnone\t2\n";
  for (const char* threads : {"1", "2"}) {
    const auto run =
        RunProgram(CliPath(), {"search", "--per-month", "--threads", threads, "--keywords", "ログ", a_, b_});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected) << threads;
  }
  // The counts add up to the posts a plain run reports.
  const auto plain = RunProgram(CliPath(), {"search", "--keywords", "ログ", a_, b_});
  EXPECT_NE(plain.out.find("[END - NIFTY／OR検索：ログ - 6]"), std::string::npos) << plain.out;
}

TEST_F(PerMonth, OtherLayoutsTreesAndNothingFound) {
  const std::string bm = WriteLog(dir_, "bm.log",
                                  CrLf({"-NUM- 0001", "00011 SUBJECT-OF-POST  HANDLE  96/04/01 21:00", "KEY",
                                        "-NUM- 0002", "00012 SUBJECT-OF-POST  HANDLE  96/06/30 21:00", "KEY",
                                        "-NUM- 0003", "00013 SUBJECT-OF-POST  HANDLE  no date", "KEY"}));
  const std::string tree =
      WriteLog(dir_, "tree.log",
               CrLf({"00001/01240 VEL00001  HANDLE  SUBJECT", "(1)    86/12/31 12:34        x", "body",
                     "00002/01240 VEL00001  HANDLE  SUBJECT", "(1)    87/01/01 12:34  00001 x", "body"}));
  const struct {
    Strings args;
    int exitCode;
    std::string out;
  } cases[] = {
      {{"--host", "Bm", "--keywords", "key", bm}, 0, "1996-04\t1\n1996-05\t0\n1996-06\t1\nnone\t1\n"},
      {{"--keywords", "nothing-like-this", a_}, 1, "none\t0\n"},
  };
  for (const auto& c : cases) {
    Strings args = {"search", "--per-month"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = RunProgram(CliPath(), args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
  }

  // A thread of two posts dated on either side of the turn of the two-digit years: 2086 comes after
  // 1987, with every month between them as a gap.
  const auto run = RunProgram(CliPath(), {"search", "--per-month", "--host", "NiftyTree", "--keywords", "1,1", tree});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("1987-01\t1\n1987-02\t0\n", 0), 0u) << run.out.substr(0, 200);
  EXPECT_NE(run.out.find("\n2086-11\t0\n2086-12\t1\nnone\t0\n"), std::string::npos);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 100 * 12 + 1);
}

}  // namespace
}  // namespace logven::testing
