/*
 * Checks the keyword search engines against small fixed logs. Each test runs once per engine in
 * the Runner list: the reference run, the streaming run, and the streaming run with three files at
 * once and a 64-byte window. All three must therefore give the same summary and result lines.
 * Tests write CR LF logs into a fresh temp folder, build a SearchRequest through
 * PrepareKeywordSearch, and run it through RunKeywords, which also checks that the summary hook
 * saw the same lines. Cases cover the worked example down to the written result file, post rules
 * by layout and keyword mode, titles only, an unreadable file, a break and line ends.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "ResultFile.h"
#include "SpoolText.h"
#include "TempHome.h"

namespace logven::engine {
namespace {

using testing::Cat;
using testing::CrLf;
using testing::NiftyHeader;
using testing::RunKeywords;
using testing::Sj;

using Strings = std::vector<std::string>;

// Pairs a name, which the instantiation turns into the test name suffix, with the engine entry
// point to run.
struct Runner {
  const char* name;
  testing::KeywordRunner run;
};

class KeywordRun : public ::testing::TestWithParam<Runner> {
 protected:
  // Each test gets its own folder, so logs named alike (F1.LOG) in different tests never clash.
  void SetUp() override { dir_ = logven::testing::makeTempDir(); }

  // Joins the lines with CR LF, as a log on disk is written, and returns the file's path.
  std::string Log(const std::string& name, const Strings& lines) { return testing::WriteLog(dir_, name, CrLf(lines)); }

  SearchRequest Request(HostLayout layout, const std::string& keywords, bool matchAll,
                        std::vector<RegisteredEntry> entries) {
    // Keywords are split at ','. EXPECT_TRUE flags a refused request but lets the test go on with
    // whatever request came back.
    const auto p = PrepareKeywordSearch({layout, keywords, ',', matchAll, std::move(entries), false});
    EXPECT_TRUE(p.ok);
    return p.request;
  }

  testing::RunLines Run(const SearchRequest& request, SearchHooks hooks = {}) {
    auto lines = RunKeywords(GetParam().run, request, std::move(hooks));
    EXPECT_EQ(lines.hookLines, lines.summary);  // the window sees every summary line as it comes
    return lines;
  }

  std::string dir_;
};

// Two posts with the keyword in F1.LOG, none in F2.LOG.
const Strings kPost1 = Cat({NiftyHeader("00100", 3, ""), {"first body with abc inside", "more"}});
// kPost2 lacks the keyword. kPost3 holds "ABC" in its last line and is still found, because the
// search ignores case, as the uppercased keyword in the header lines shows.
const Strings kPost2 = Cat({NiftyHeader("00101", 3, "00100"), {"nothing here"}});
const Strings kPost3 = Cat({NiftyHeader("00102", 3, "00100"), {"x", "ends with ABC"}});

// Calls the engine directly rather than through Run, so it can compare the raw spools byte for
// byte and then write them to the result file.
TEST_P(KeywordRun, WorkedExampleByteForByte) {
  const std::string f1 = Log("F1.LOG", Cat({{"preamble"}, kPost1, kPost2, kPost3}));
  const std::string f2 = Log("F2.LOG", Cat({kPost2}));
  const auto request = Request(HostLayout::Nifty, "abc", false, {{f1, true, ""}, {f2, true, ""}});
  SearchOutput out;
  SearchHooks hooks;
  const RunOutcome outcome = GetParam().run(request, hooks, out, {});
  EXPECT_EQ(outcome.end, RunEnd::Finished);
  EXPECT_EQ(outcome.total, 2);
  // Per file: a bracketed name, the first line of each reported post, then a closing line with
  // that file's count. The "preamble" line above the first post belongs to no post and is never
  // reported.
  const Strings summary{Sj("[START - NIFTY／OR検索：ABC]"),
                        "[F1.LOG]",
                        kPost1[0],
                        kPost3[0],
                        "[/F1.LOG - 2]",
                        "[F2.LOG]",
                        "[/F2.LOG - 0]",
                        Sj("[END - NIFTY／OR検索：ABC - 2]")};
  // In the Nifty layout the result holds each reported post whole, with no file lines between
  // them.
  const Strings result =
      Cat({{Sj("[START - NIFTY／OR検索：ABC]")}, kPost1, kPost3, {Sj("[END - NIFTY／OR検索：ABC - 2]")}});
  EXPECT_EQ(testing::SpoolLines(out.summary), summary);
  EXPECT_EQ(testing::SpoolLines(out.result), result);

  const std::string path = ResultFilePath(dir_ + "/");
  std::string error;
  // The file is a header line built from the version label and the given time, a blank line, the
  // summary, a blank line and the result, all ended by CR LF.
  ASSERT_TRUE(WriteResultFile(path, out.summary, out.result, VersionLabel("11"), {1998, 3, 1, 0, 21, 5, 9}, &error));
  const Strings file = Cat({{Sj("ログベン V1.1 by VELKO　98/03/01 日 21:05:09 "), ""}, summary, {""}, result});
  EXPECT_EQ(logven::testing::readFile(path), CrLf(file));
}

TEST_P(KeywordRun, WorkedExampleTwoLine) {
  // In TwoLine a block starts at a line holding the keyword and takes the line after it. That
  // gives "aaaaaa abc"+"second" and "eeeeee abc"+"last", with dashes between blocks in the result.
  const std::string f1 = Log("F1.LOG", {"aaaaaa abc", "second", "cccccc", "dddddd", "eeeeee abc", "last"});
  const std::string f2 = Log("F2.LOG", {"nothing", "at all"});
  const auto run = Run(Request(HostLayout::TwoLine, "abc", false, {{f1, true, ""}, {f2, true, ""}}));
  const std::string start = Sj("[START - 2Line／OR検索：ABC]"), end = Sj("[END - 2Line／OR検索：ABC - 2]");
  EXPECT_EQ(run.summary, (Strings{start, "[F1.LOG]", "aaaaaa abc", "eeeeee abc", "[/F1.LOG - 2]", "[F2.LOG]",
                                  "[/F2.LOG - 0]", end}));
  // the block that ends at the last line of its file has no separator after it
  EXPECT_EQ(run.result, (Strings{start, "[F1.LOG]", "aaaaaa abc", "second", "--------------------", "eeeeee abc",
                                 "last", "[/F1.LOG - 2]", "[F2.LOG]", "[/F2.LOG - 0]", end}));
}

// One row of PostRules: a file's lines and the post headers the summary must show for them.
struct RuleCase {
  const char* name;
  HostLayout layout;
  std::string keywords;
  bool matchAll;
  Strings file;
  Strings shown;  // the summary lines between the file lines
};

// In AND mode a post must hold every keyword somewhere among its lines; in OR mode one keyword is
// enough. A post is counted once, however many lines match.
TEST_P(KeywordRun, PostRules) {
  const Strings a = Cat({NiftyHeader("00001", 1, ""), {"has KEYA here"}});
  const Strings ab = Cat({NiftyHeader("00002", 1, ""), {"keya", "and keyb"}});
  const Strings bOnly = Cat({NiftyHeader("00003", 1, ""), {"KEYB only"}});
  const Strings three = Cat({NiftyHeader("00004", 1, ""), {"keya", "keya", "keya"}});
  // In Other, lines opening with a number start posts, so the "keya" above the first one is
  // ignored. In Bm, a numbered line that is too short opens no post. Keywords never match the
  // second byte of a two-byte character: "\x82\x61" is not "a", and "\x95\x5C" is not "\\".
  const RuleCase cases[] = {
      {"and: keywords in different lines", HostLayout::Nifty, "keya,keyb", true, Cat({a, ab, bOnly}), {ab[0]}},
      {"and: last post with one keyword", HostLayout::Nifty, "keya,keyb", true, Cat({ab, a}), {ab[0]}},
      {"and: post after a rejected post", HostLayout::Nifty, "keya,keyb", true, Cat({a, ab}), {ab[0]}},
      {"or: every post with either",
       HostLayout::Nifty,
       "keya,keyb",
       false,
       Cat({a, ab, bOnly}),
       {a[0], ab[0], bOnly[0]}},
      {"or: reported once", HostLayout::Nifty, "keya", false, three, {three[0]}},
      {"above the first post", HostLayout::Nifty, "keya", false, Cat({{"keya before"}, bOnly}), {}},
      {"other layout", HostLayout::Other, "keya", false, {"keya", "00001 x", "keya", "00002 y", "z"}, {"00001 x"}},
      {"bm short numbered line",
       HostLayout::Bm,
       "keya",
       false,
       {"-NUM- 1", "00001 SHORT keya", "keya", "-NUM- 2", "00002 LONG ENOUGH SUBJECT", "keya"},
       {"00002 LONG ENOUGH SUBJECT"}},
      {"case and trail bytes",
       HostLayout::Other,
       "A",
       false,
       {"00001 \x82\x61", "00002 \x82\x41", "00003 x", "a",
        "00004 \x95\x5C"
        "a"},
       {"00003 x",
        "00004 \x95\x5C"
        "a"}},
      {"japanese keyword",
       HostLayout::Other,
       Sj("ログ"),
       false,
       {Sj("00001 ログです"), Sj("00002 ブログ")},
       {Sj("00001 ログです"), Sj("00002 ブログ")}},
      {"keyword starting on a second byte",
       HostLayout::Other,
       "\\",
       false,
       {"00001 \x95\x5C", "00002 \\"},
       {"00002 \\"}},
  };
  // Each case writes R.LOG again in this test's folder, so every run sees only that case's lines.
  for (const auto& c : cases) {
    const std::string f = Log("R.LOG", c.file);
    const auto run = Run(Request(c.layout, c.keywords, c.matchAll, {{f, true, ""}}));
    ASSERT_GE(run.summary.size(), 4u) << c.name;
    // Drops the start and file-name lines at the front and the file-close and end lines at the
    // back; the size check above keeps this slice in range.
    const Strings shown(run.summary.begin() + 2, run.summary.end() - 2);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(run.outcome.total, static_cast<std::int64_t>(c.shown.size())) << c.name;
  }
}

// The last post has no following header to end it, so it must run to the end of the file, tail
// lines included.
TEST_P(KeywordRun, LastPostIsReportedWhole) {
  const Strings last = Cat({NiftyHeader("00009", 1, ""), {"keya", "tail 1", "tail 2"}});
  const std::string f = Log("L.LOG", Cat({kPost2, last}));
  const auto run = Run(Request(HostLayout::Nifty, "keya", false, {{f, true, ""}}));
  EXPECT_EQ(Strings(run.result.begin() + 1, run.result.end() - 1), last);
}

// NiftyTitles with no keywords reports every post. The result keeps just the first two lines of
// each post, and the "top" line above the first post is skipped.
TEST_P(KeywordRun, TitlesListEveryHeader) {
  const std::string f = Log("T.LOG", Cat({{"top"}, kPost1, kPost2, kPost3}));
  const auto run = Run(Request(HostLayout::NiftyTitles, "", false, {{f, true, ""}}));
  EXPECT_EQ(run.outcome.total, 3);
  EXPECT_EQ(run.summary, (Strings{Sj("[START - NIFﾀｲﾄﾙのみ]"), "[T.LOG]", kPost1[0], kPost2[0], kPost3[0],
                                  "[/T.LOG - 3]", Sj("[END - NIFﾀｲﾄﾙのみ - 3]")}));
  EXPECT_EQ(run.result, Cat({{Sj("[START - NIFﾀｲﾄﾙのみ]")},
                             {kPost1[0], kPost1[1], kPost2[0], kPost2[1], kPost3[0], kPost3[1]},
                             {Sj("[END - NIFﾀｲﾄﾙのみ - 3]")}}));
}

// GONE.LOG is never written. The run stops there: it gives no file line for it and "[Error]"
// before the end line, F3.LOG is never searched, and the total stays 1.
TEST_P(KeywordRun, UnreadableFileEndsTheRunWithTheErrorLine) {
  const std::string f1 = Log("F1.LOG", kPost1);
  const std::string f3 = Log("F3.LOG", kPost1);
  const auto request =
      Request(HostLayout::Nifty, "abc", false, {{f1, true, ""}, {dir_ + "/GONE.LOG", true, ""}, {f3, true, ""}});
  const auto run = Run(request);
  EXPECT_EQ(run.outcome.end, RunEnd::Error);
  const std::string start = Sj("[START - NIFTY／OR検索：ABC]"), end = Sj("[END - NIFTY／OR検索：ABC - 1]");
  EXPECT_EQ(run.summary, (Strings{start, "[F1.LOG]", kPost1[0], "[/F1.LOG - 1]", "[Error]", end}));
  EXPECT_EQ(run.result, Cat({{start}, kPost1, {"[Error]", end}}));
}

TEST_P(KeywordRun, BreakAfterTheFirstFileAndUnselectedEntries) {
  const std::string f1 = Log("F1.LOG", kPost1);
  const std::string f2 = Log("F2.LOG", kPost1);
  const std::string f3 = Log("F3.LOG", kPost1);
  int events = 0;
  SearchHooks hooks;
  StopSource stop;
  hooks.entryDone = [&] {
    if (++events == 2) stop.RequestStop();  // the click lands while the first selected file runs
  };
  hooks.stop = stop.Token();
  const auto run =
      Run(Request(HostLayout::Nifty, "abc", false, {{f2, false, ""}, {f1, true, ""}, {f3, true, ""}}), hooks);
  EXPECT_EQ(run.outcome.end, RunEnd::Break);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(run.summary, (Strings{Sj("[START - NIFTY／OR検索：ABC]"), "[F1.LOG]", kPost1[0], "[/F1.LOG - 1]", "[BREAK]",
                                  Sj("[END - NIFTY／OR検索：ABC - 1]")}));
}

// LF-only and CR-only files must cut into the same lines as CR LF. The NUL in CR.LOG ends its
// text, so the copy of kPost1 after it is never read, giving 2+2=4 posts.
TEST_P(KeywordRun, LineEndsAndNulGiveTheSameLines) {
  const Strings lines = Cat({kPost1, kPost3});
  std::string lf, cr;
  for (const auto& l : lines) lf += l + "\n", cr += l + "\r";
  const std::string a = testing::WriteLog(dir_, "LF.LOG", lf);
  const std::string b = testing::WriteLog(dir_, "CR.LOG", cr + std::string(1, '\0') + CrLf(kPost1));
  const auto run = Run(Request(HostLayout::Nifty, "abc", false, {{a, true, "X"}, {b, true, "X"}}));
  EXPECT_EQ(run.outcome.total, 4);
  EXPECT_EQ(run.result, Cat({{run.result.front()}, kPost1, kPost3, kPost1, kPost3, {run.result.back()}}));
}

// The engine with three files at once and a window small enough to slide within each file.
RunOutcome RunThreeAtOnce(const SearchRequest& request, const SearchHooks& hooks, SearchOutput& out,
                          const SearchOptions& options) {
  // Overrides only the thread count and window size, keeping the other options the caller passed.
  SearchOptions three = options;
  three.threads = 3;
  three.windowCapacity = 64;
  return RunKeywordSearch(request, hooks, out, three);
}

// The name lambda makes the engine name the parameter suffix of each test, so a failure shows
// which engine gave it.
INSTANTIATE_TEST_SUITE_P(Engines, KeywordRun,
                         ::testing::Values(Runner{"reference", &testing::ReferenceKeywordRun},
                                           Runner{"streaming", &RunKeywordSearch}, Runner{"parallel", &RunThreeAtOnce}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace logven::engine
