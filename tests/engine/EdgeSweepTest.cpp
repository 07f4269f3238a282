// The engine with the window's edge at every place in a log held in memory. Lines of padding (too short
// to begin a post or a block, free of every keyword) before the log move the log against the window's
// first edge one byte at a time; for each placement the result must be the line-by-line engine's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "RandomLogs.h"
#include "ReferenceSearch.h"
#include "SpoolText.h"
#include "TempHome.h"

namespace logven::engine {
namespace {

std::string ResultText(const SearchOutput& out) {
  return testing::SpoolText(out.summary) + "\r\n" + testing::SpoolText(out.result);
}

// n bytes of lines of at most five '#' each.
std::string Padding(std::size_t n) {
  std::string pad;
  while (n >= 6) {
    pad += "#####\n";
    n -= 6;
  }
  if (n > 0) pad += std::string(n - 1, '#') + "\n";
  return pad;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Window sizes for a log of n bytes: small ones that put many edges in it, and one that holds it whole
// so that the single edge visits each of its bytes.
std::vector<std::size_t> Capacities(std::size_t n) {
  return {48, 131, n + 8};
}

// Runs the keyword search over log with every placement; the first disagreement fails the test.
void SweepKeywords(const std::string& log, HostLayout layout, const std::string& keywords, bool matchAll,
                   const std::string& what) {
  const auto prepared = PrepareKeywordSearch({layout, keywords, ',', matchAll, {{"EDGE.LOG", true, ""}}, false});
  ASSERT_TRUE(prepared.ok) << what;
  SearchHooks hooks;
  for (const std::size_t capacity : Capacities(log.size())) {
    for (std::size_t pad = 0; pad <= capacity; ++pad) {
      logven::testing::MemoryLogs logs;
      logs.files["EDGE.LOG"] = Padding(pad) + log;
      logs.inPlace = pad % 2 == 1;  // every other placement shows the bytes in place
      SearchOutput got;
      const reference::Output a = reference::KeywordSearch(prepared.request, {}, logs.Bytes());
      const RunOutcome b = RunKeywordSearch(prepared.request, hooks, got, logs.Options(capacity));
      ASSERT_EQ(ResultText(got), testing::ReferenceText(a)) << what << " window " << capacity << " padding " << pad;
      ASSERT_EQ(b.total, a.total);
      ASSERT_EQ(b.end, testing::EngineEnd(a.end));
    }
  }
}

void SweepThreads(const std::string& log, HostLayout layout, const std::string& numbers, const std::string& what) {
  const auto prepared = PrepareThreadSearch({layout, numbers, ',', {{"TREE.LOG", true, ""}}, false});
  ASSERT_TRUE(prepared.ok) << what;
  for (const std::size_t capacity : Capacities(log.size())) {
    for (std::size_t pad = 0; pad <= capacity; ++pad) {
      logven::testing::MemoryLogs logs;
      logs.files["TREE.LOG"] = Padding(pad) + log;
      logs.inPlace = pad % 2 == 1;
      SearchOutput got;
      const reference::ThreadOutput a = reference::ThreadSearch(prepared.request, {}, logs.Bytes());
      const ThreadOutcome b = RunThreadSearch(prepared.request, {}, got, logs.Options(capacity));
      ASSERT_EQ(b.ran, a.refusal == reference::Refusal::None) << what;
      ASSERT_EQ(b.failure == RequestFailure::NumberLost, a.refusal == reference::Refusal::NumberLost) << what;
      if (!b.ran) continue;
      ASSERT_EQ(ResultText(got), testing::ReferenceText(a)) << what << " window " << capacity << " padding " << pad;
      ASSERT_EQ(b.total, a.total);
    }
  }
}

// A post whose header's line end is a CR LF: the window's edge between the CR and the LF once made
// the search take the post's second header line for a line of its own, and the post was lost.
TEST(EdgeSweep, PostWithTheEdgeInItsHeaderLineEndIsKept) {
  const std::string dir = logven::testing::makeTempDir("edge-fixture");
  const std::string log = ReadFile(std::string(LOGVEN_SOURCE_DIR) + "/tests/engine/cases/window-edge-on-crlf.LOG");
  ASSERT_FALSE(log.empty());
  const std::string keywords = logven::testing::Sj("ログ,SEARCH");

  // The window's edge right after the CR that ends the first line of the post "00104", read from a file.
  const std::size_t cr = log.find("00104/") + log.substr(log.find("00104/")).find('\r');
  const std::string path = logven::testing::WriteLog(dir, "lost.LOG", log);
  const auto prepared = PrepareKeywordSearch({HostLayout::Nifty, keywords, ',', false, {{path, true, ""}}, false});
  ASSERT_TRUE(prepared.ok);
  SearchOutput got;
  SearchOptions edge;
  edge.windowCapacity = cr + 1 + 5;
  edge.windowMaxCapacity = 1 << 20;
  const RunOutcome outcome = RunKeywordSearch(prepared.request, {}, got, edge);
  EXPECT_EQ(outcome.total, 1);
  EXPECT_NE(testing::SpoolText(got.result).find("00104/01240"), std::string::npos);

  SweepKeywords(log, HostLayout::Nifty, keywords, false, "fixture");
}

TEST(EdgeSweep, SamplesAgreeAtEveryPlacement) {
  const struct {
    const char* file;
    HostLayout layout;
  } samples[] = {{"nifty.log", HostLayout::Nifty},
                 {"bm.log", HostLayout::Bm},
                 {"other.log", HostLayout::Other},
                 {"twoline.log", HostLayout::TwoLine},
                 {"nifty.log", HostLayout::NiftyTitles}};
  for (const auto& sample : samples) {
    const std::string log = ReadFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/" + sample.file);
    ASSERT_FALSE(log.empty()) << sample.file;
    SweepKeywords(log, sample.layout, "search", false, sample.file);
  }
}

TEST(EdgeSweep, RandomLogsAgreeAtEveryPlacement) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    logven::testing::RandomLogs random(seed * 7919);
    const std::string log = random.Log(static_cast<std::size_t>(4 + random.Pick(24)));
    const auto layout = static_cast<HostLayout>(random.Pick(5));
    const std::string keywords = random.KeywordText();
    SweepKeywords(log, layout, keywords, random.Pick(2) == 1, "seed " + std::to_string(seed));
  }
}

TEST(EdgeSweep, ThreadSearchAgreesAtEveryPlacement) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    logven::testing::RandomLogs random(seed * 104729, true);
    const std::string log = random.Log(static_cast<std::size_t>(10 + random.Pick(30)));
    const std::string number = std::to_string(random.Pick(3) * 10 + random.Pick(3));
    const auto layout = random.Pick(2) ? HostLayout::NiftyTree : HostLayout::NiftyChildTree;
    SweepThreads(log, layout, number, "seed " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace logven::engine
