/*
 * Runs every thread-tree case against both the reference runner and RunThreadSearch, chosen by the
 * test parameter, on CR LF log files written to a temporary directory. The fixture prepares each
 * request with PrepareThreadSearch and runs it. It then requires the lines passed to the
 * summaryLineAdded hook to equal the spooled summary, and fails if entryDone is ever called.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "SpoolText.h"
#include "TempHome.h"
#include "ThreadSearch.h"

namespace logven::engine {
namespace {

using testing::Cat;
using testing::CrLf;
using testing::NiftyHeader;
using testing::Sj;
using Strings = std::vector<std::string>;

// Each post is three lines, two header lines from NiftyHeader and one body line, which the size
// checks of 3 lines per post plus START and END rely on.
Strings Post(const std::string& number, int rno, const std::string& parent) {
  Strings lines = NiftyHeader(number, rno, parent, "SUBJECT " + number);
  lines.push_back("body of " + number);
  return lines;
}

struct Runner {
  const char* name;
  testing::ThreadRunner run;
};

class ThreadRun : public ::testing::TestWithParam<Runner> {
 protected:
  void SetUp() override {
    dir_ = logven::testing::makeTempDir();
    // In A, a non-header line comes first, 00100 and 00104 start threads, and 00101, 00103 answer
    // 00100 while 00102 answers 00101. B holds 00105 answering 00102 under RNo 3 and 00106
    // answering 00100 under RNo 4.
    a_ = Cat({{"log of A"},
              Post("00100", 3, ""),
              Post("00101", 3, "00100"),
              Post("00102", 3, "00101"),
              Post("00103", 3, "00100"),
              Post("00104", 3, "")});
    b_ = Cat({Post("00105", 3, "00102"), Post("00106", 4, "00100")});
  }

  std::string Log(const std::string& name, const Strings& lines) { return testing::WriteLog(dir_, name, CrLf(lines)); }

  struct Result {
    ThreadOutcome outcome;
    Strings summary, result, hook;
  };

  // Preparation must succeed, always with ';' as separator and selectAll off. Each summary line
  // the hook sees is also handed to onLine, so a test can act in the middle of a run.
  Result Run(HostLayout layout, const std::string& text, std::vector<RegisteredEntry> entries,
             std::function<void(std::string_view)> onLine = {}) {
    const auto p = PrepareThreadSearch({layout, text, ';', std::move(entries), false});
    EXPECT_TRUE(p.ok) << text;
    Result r;
    SearchHooks hooks;
    hooks.summaryLineAdded = [&](std::string_view line) {
      r.hook.emplace_back(line);
      if (onLine) onLine(line);
    };
    // A thread search must never report per-entry completion.
    hooks.entryDone = [] { ADD_FAILURE() << "a thread-tree search reports no entry done"; };
    SearchOutput out;
    r.outcome = GetParam().run(p.request, hooks, out, {});
    r.summary = testing::SpoolLines(out.summary);
    r.result = testing::SpoolLines(out.result);
    EXPECT_EQ(r.hook, r.summary);
    return r;
  }

  // The two header lines of a post, as the summary shows them.
  Strings Heads(const Strings& post) { return {post[0], post[1]}; }

  std::string dir_;
  Strings a_, b_;
};

// "3;102" climbs 00102 to 00101 to 00100 and takes all of RNo 3 below it: 00101, 00102 and 00103
// in A and 00105 in B, five posts. 00104 and the RNo 4 post 00106 stay out. The summary lists
// headers in file order with per-file counts 4 and 1.
TEST_P(ThreadRun, WorkedExampleWholeTree) {
  const auto r = Run(HostLayout::NiftyTree, "3;102", {{Log("A.LOG", a_), true, ""}, {Log("B.LOG", b_), true, ""}});
  ASSERT_TRUE(r.outcome.ran);
  EXPECT_EQ(r.outcome.total, 5);
  EXPECT_EQ(r.outcome.historyText, "3;00102");
  const std::string start = Sj("[START - RNo3 - ﾂﾘｰ検索／検索番号：00102]");
  const std::string end = Sj("[END - RNo3 - ﾂﾘｰ検索／検索番号：00102 - 5]");
  const auto p100 = Post("00100", 3, ""), p101 = Post("00101", 3, "00100"), p102 = Post("00102", 3, "00101"),
             p103 = Post("00103", 3, "00100"), p105 = Post("00105", 3, "00102");
  EXPECT_EQ(r.summary, Cat({{start, "[A.LOG]"},
                            Heads(p100),
                            Heads(p101),
                            Heads(p102),
                            Heads(p103),
                            {"[/A.LOG - 4]", "[B.LOG]"},
                            Heads(p105),
                            {"[/B.LOG - 1]", end}}));
  EXPECT_EQ(r.result, Cat({{start}, p100, p101, p102, p103, p105, {end}}));
}

// The child tree starts at 00102 itself, so only it and its reply 00105 are found. With no RNo
// typed, RNo 3 comes from the found header.
TEST_P(ThreadRun, WorkedExampleChildTree) {
  const auto r = Run(HostLayout::NiftyChildTree, "102", {{Log("A.LOG", a_), true, ""}, {Log("B.LOG", b_), true, ""}});
  ASSERT_TRUE(r.outcome.ran);
  EXPECT_EQ(r.outcome.rno, 3);
  EXPECT_EQ(r.outcome.heading, Sj("RNo3 - 子のみﾂﾘｰ検索／検索番号：00102"));
  EXPECT_EQ(r.outcome.total, 2);
  EXPECT_EQ(r.summary, Cat({{Sj("[START - RNo3 - 子のみﾂﾘｰ検索／検索番号：00102]"), "[A.LOG]"},
                            Heads(Post("00102", 3, "00101")),
                            {"[/A.LOG - 1]", "[B.LOG]"},
                            Heads(Post("00105", 3, "00102")),
                            {"[/B.LOG - 1]", Sj("[END - RNo3 - 子のみﾂﾘｰ検索／検索番号：00102 - 2]")}}));
}

TEST_P(ThreadRun, SmallTreesAndRefusals) {
  const std::vector<RegisteredEntry> both{{Log("A.LOG", a_), true, ""}, {Log("B.LOG", b_), true, ""}};
  const struct {
    HostLayout layout;
    std::string text;
    bool ran;
    RequestFailure failure;
    std::int64_t total;
  } cases[] = {
      {HostLayout::NiftyTree, "104", true, RequestFailure::NoNumber, 1},  // answers nothing, answered by none
      {HostLayout::NiftyChildTree, "105", true, RequestFailure::NoNumber, 1},
      {HostLayout::NiftyTree, "106", true, RequestFailure::NoNumber, 1},  // RNo 4: its parent is not collected
      {HostLayout::NiftyTree, "4;100", false, RequestFailure::NumberNotFound, 0},
      {HostLayout::NiftyTree, "3;107", false, RequestFailure::NumberNotFound, 0},
      {HostLayout::NiftyTree, "100", true, RequestFailure::NoNumber, 5},
  };
  // A lone post still counts 1. "4;100" is refused because 00100 exists only under RNo 3, and
  // "3;107" because 00107 is absent; a refused run writes neither summary nor result.
  for (const auto& c : cases) {
    const auto r = Run(c.layout, c.text, both);
    EXPECT_EQ(r.outcome.ran, c.ran) << c.text;
    if (!c.ran) {
      EXPECT_EQ(r.outcome.failure, c.failure) << c.text;
      EXPECT_TRUE(r.summary.empty());
      EXPECT_TRUE(r.result.empty());
    }
    EXPECT_EQ(r.outcome.total, c.total) << c.text;
  }
}

TEST_P(ThreadRun, UnreadableRNoAfterTheFoundPostLosesTheNumber) {
  // The second header line's "(7 )" is rejected by RNo, so a header after the found 00102 cannot
  // be read and the run reports NumberLost.
  Strings bad = Post("00200", 3, "");
  bad[1] = "(7 )   98/01/23 12:34  00100 comment";
  const auto r = Run(HostLayout::NiftyTree, "102", {{Log("A.LOG", Cat({a_, bad})), true, ""}});
  EXPECT_FALSE(r.outcome.ran);
  EXPECT_EQ(r.outcome.failure, RequestFailure::NumberLost);
  // a header of the number itself with an unreadable RNo ends pass 1: the number is not found
  Strings bad102 = Post("00102", 3, "");
  bad102[1] = bad[1];
  // The good 00102 from a_ follows the broken one and is never reached.
  const auto r2 = Run(HostLayout::NiftyTree, "102", {{Log("C.LOG", Cat({bad102, a_})), true, ""}});
  EXPECT_EQ(r2.outcome.failure, RequestFailure::NumberNotFound);
  EXPECT_FALSE(r2.outcome.ran);
}

TEST_P(ThreadRun, CopiesInTwoFilesAreReportedTogetherLaterFirst) {
  const Strings copy = Cat({Post("00102", 3, "00101")});
  // 00102 lies in both files. The summary shows A's 00100 and 00101, then B's copy, then a second
  // A block for A's copy, and the total of 4 counts both copies.
  const auto r = Run(HostLayout::NiftyTree, "3;101",
                     {{Log("A.LOG", Cat({Post("00100", 3, ""), Post("00101", 3, "00100"), copy})), true, ""},
                      {Log("B.LOG", copy), true, ""}});
  ASSERT_TRUE(r.outcome.ran);
  EXPECT_EQ(r.summary, Cat({{r.summary.front(), "[A.LOG]"},
                            Heads(Post("00100", 3, "")),
                            Heads(Post("00101", 3, "00100")),
                            {"[/A.LOG - 2]", "[B.LOG]"},
                            Heads(copy),
                            {"[/B.LOG - 1]", "[A.LOG]"},
                            Heads(copy),
                            {"[/A.LOG - 1]", r.summary.back()}}));
  EXPECT_EQ(r.outcome.total, 4);
}

TEST_P(ThreadRun, DeepChainHasNoLevelLimit) {
  // 3000 posts in RNo 9, each answering the previous one. From 02999 the climb reaches 00001 and
  // takes all 3000. The child tree from 01000 takes 01000 to 03000, 2001 posts.
  Strings log;
  for (int i = 1; i <= 3000; ++i) {
    char number[12], parent[12];  // room for any int, so no truncation warning at any optimisation level
    std::snprintf(number, sizeof number, "%05d", i);
    std::snprintf(parent, sizeof parent, "%05d", i - 1);
    const auto p = Post(number, 9, i == 1 ? "" : parent);
    log.insert(log.end(), p.begin(), p.end());
  }
  const std::string f = Log("DEEP.LOG", log);
  const auto whole = Run(HostLayout::NiftyTree, "9;2999", {{f, true, ""}});
  EXPECT_EQ(whole.outcome.total, 3000);
  EXPECT_EQ(whole.result.size(), 3000u * 3 + 2);
  const auto below = Run(HostLayout::NiftyChildTree, "9;1000", {{f, true, ""}});
  EXPECT_EQ(below.outcome.total, 2001);
}

// 00001 and 00002 answer each other and 00003 answers 00002. The climb stops at a repeat and each
// post is reported once, 3 posts and 11 result lines.
TEST_P(ThreadRun, RepliesInACircleAreReportedOnce) {
  const auto r =
      Run(HostLayout::NiftyTree, "2",
          {{Log("C.LOG", Cat({Post("00001", 1, "00002"), Post("00002", 1, "00001"), Post("00003", 1, "00002")})), true,
            ""}});
  ASSERT_TRUE(r.outcome.ran);
  EXPECT_EQ(r.outcome.total, 3);
  EXPECT_EQ(r.result.size(), 3u * 3 + 2);
}

TEST_P(ThreadRun, AFileThatVanishesBeforeReportingGivesTheErrorLine) {
  const std::string a = Log("A.LOG", a_);
  // Deleting A.LOG once START is added leaves the reporting pass unable to reread it. The run
  // still counts as ran, but ends with Error, writes "[Error]" lines, and the counts are 0.
  const auto r = Run(HostLayout::NiftyTree, "3;102", {{a, true, ""}}, [&](std::string_view line) {
    if (line.substr(0, 8) == "[START -") std::filesystem::remove(a);
  });
  ASSERT_TRUE(r.outcome.ran);
  EXPECT_EQ(r.outcome.end, RunEnd::Error);
  const std::string end = Sj("[END - RNo3 - ﾂﾘｰ検索／検索番号：00102 - 0]");
  EXPECT_EQ(r.summary, (Strings{r.summary.front(), "[A.LOG]", "[Error]", "[/A.LOG - 0]", end}));
  EXPECT_EQ(r.result, (Strings{r.summary.front(), "[Error]", end}));
}

TEST_P(ThreadRun, ReportingTakesTheFirstHeaderOfTheNumberInTheFile) {
  // Two copies of 00102 in one file: both are in the tree, both report the first copy's lines.
  const Strings first = Cat({NiftyHeader("00102", 3, "00101", "FIRST"), {"first body"}});
  const Strings second = Cat({NiftyHeader("00102", 3, "00101", "SECOND"), {"second body"}});
  // The child tree of 00101 holds it and both copies of 00102, so FIRST's lines appear twice and
  // SECOND's never.
  const auto r =
      Run(HostLayout::NiftyChildTree, "3;101", {{Log("D.LOG", Cat({Post("00101", 3, ""), first, second})), true, ""}});
  ASSERT_TRUE(r.outcome.ran);
  EXPECT_EQ(r.result, Cat({{r.result.front()}, Post("00101", 3, ""), first, first, {r.result.back()}}));
}

// Every TEST_P runs once per engine, named by Runner::name, so both engines must give identical
// output.
INSTANTIATE_TEST_SUITE_P(Engines, ThreadRun,
                         ::testing::Values(Runner{"reference", &testing::ReferenceThreadRun},
                                           Runner{"streaming", &RunThreadSearch}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace logven::engine
