// The streaming engine against the plain line-by-line engine on many random logs: every layout, AND
// and OR, every line end, NUL bytes, awkward second bytes, windows small enough that posts and lines
// cross them. The result files must be identical.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "RandomLogs.h"
#include "ReferenceSearch.h"
#include "StreamSearch.h"
#include "temp_home.h"

namespace logven::engine {
namespace {

std::string ResultText(const SearchOutput& out) { return out.summary.Text() + "\r\n" + out.result.Text(); }

TEST(Differential, KeywordSearchMatchesTheReference) {
  const std::string dir = logven::testing::makeTempDir("diff");
  const stream::WindowSize windows[] = {{64, 1 << 20}, {200, 1 << 20}, {4096, 1 << 20}, {}};
  for (unsigned seed = 1; seed <= 600; ++seed) {
    logven::testing::RandomLogs random(seed);
    std::vector<RegisteredEntry> entries;
    const int files = 1 + random.Pick(3);
    for (int f = 0; f < files; ++f) {
      const std::string name = "F" + std::to_string(f) + ".LOG";
      entries.push_back({logven::testing::WriteLog(dir, name, random.Log(static_cast<std::size_t>(random.Pick(120)))),
                         random.Pick(5) != 0, ""});
    }
    entries[0].selected = true;
    const auto layout = static_cast<HostLayout>(random.Pick(5));
    const auto prepared = PrepareKeywordSearch({layout, random.KeywordText(), ',', random.Pick(2) == 1, entries, false});
    ASSERT_TRUE(prepared.ok);
    SearchHooks hooks;
    hooks.breakRequested = [] { return false; };
    SearchOutput expected;
    const RunOutcome want = reference::RunKeywordSearch(prepared.request, hooks, expected);
    const auto window = windows[seed % std::size(windows)];
    SearchOutput actual;
    const RunOutcome got = stream::RunKeywordSearch(prepared.request, hooks, actual, window);
    ASSERT_EQ(ResultText(actual), ResultText(expected))
        << "seed " << seed << " layout " << static_cast<int>(layout) << " keywords " << prepared.request.keywordText
        << " window " << window.capacity;
    ASSERT_EQ(got.total, want.total);
    ASSERT_EQ(got.end, want.end);
  }
}

TEST(Differential, ThreadSearchMatchesTheReference) {
  const std::string dir = logven::testing::makeTempDir("difftree");
  const stream::WindowSize windows[] = {{64, 1 << 20}, {300, 1 << 20}, {}};
  int ran = 0;
  for (unsigned seed = 1; seed <= 500; ++seed) {
    logven::testing::RandomLogs random(seed, true);
    std::vector<RegisteredEntry> entries;
    const int files = 1 + random.Pick(3);
    for (int f = 0; f < files; ++f)
      entries.push_back({logven::testing::WriteLog(dir, "T" + std::to_string(f) + ".LOG",
                                                   random.Log(static_cast<std::size_t>(random.Pick(200)))),
                         random.Pick(4) != 0, ""});
    entries[0].selected = true;
    const std::string number = std::to_string(random.Pick(3) * 10 + random.Pick(3));
    const std::string text = random.Pick(2) ? number : std::to_string(random.Pick(3) * (random.Pick(2) ? 10 : 1) + random.Pick(3)) + "," + number;
    const auto layout = random.Pick(2) ? HostLayout::NiftyTree : HostLayout::NiftyChildTree;
    const auto prepared = PrepareThreadSearch({layout, text, ',', entries, false});
    ASSERT_TRUE(prepared.ok);
    SearchOutput expected, actual;
    const ThreadOutcome want = reference::RunThreadSearch(prepared.request, {}, expected);
    const auto window = windows[seed % std::size(windows)];
    const ThreadOutcome got = stream::RunThreadSearch(prepared.request, {}, actual, window);
    ASSERT_EQ(got.ran, want.ran) << "seed " << seed;
    ASSERT_EQ(got.failure, want.failure) << "seed " << seed;
    ASSERT_EQ(ResultText(actual), ResultText(expected)) << "seed " << seed << " text " << text << " window "
                                                        << window.capacity;
    ASSERT_EQ(got.total, want.total);
    ASSERT_EQ(got.historyText, want.historyText);
    if (want.ran && want.total > 1) ++ran;
  }
  // the random logs must give real trees, not only refusals
  EXPECT_GT(ran, 50);
}

}  // namespace
}  // namespace logven::engine
