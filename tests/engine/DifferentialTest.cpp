// The engine against the plain line-by-line engine on many random logs held in memory: every layout,
// AND and OR, every line end, NUL bytes, awkward second bytes, windows small enough that posts and
// lines cross them; the bytes read into the window or shown in place. The result files must be identical, and so must
// the places where the result list says each post begins.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "RandomLogs.h"
#include "ReferenceSearch.h"
#include "SpoolText.h"

namespace logven::engine {
namespace {

std::string ResultText(const SearchOutput& out) {
  return testing::SpoolText(out.summary) + "\r\n" + testing::SpoolText(out.result);
}

// Runs of adjacent posts taken from a file in place as ranges of it (0: the file is not shown).
constexpr std::size_t kLogRanges[] = {0, 1, 150, 2000};

TEST(Differential, KeywordSearchMatchesTheReference) {
  const std::size_t windows[] = {64, 200, 4096, 0};
  for (unsigned seed = 1; seed <= 600; ++seed) {
    logven::testing::RandomLogs random(seed);
    logven::testing::MemoryLogs logs;
    std::vector<RegisteredEntry> entries;
    const int files = 1 + random.Pick(3);
    for (int f = 0; f < files; ++f) {
      const std::string name = "F" + std::to_string(f) + ".LOG";
      logs.files[name] = random.Log(static_cast<std::size_t>(random.Pick(120)));
      entries.push_back({name, random.Pick(5) != 0, ""});
    }
    entries[0].selected = true;
    const auto layout = static_cast<HostLayout>(random.Pick(5));
    const auto prepared =
        PrepareKeywordSearch({layout, random.KeywordText(), ',', random.Pick(2) == 1, entries, false});
    ASSERT_TRUE(prepared.ok);
    std::vector<std::uint64_t> starts;
    SearchHooks hooks;
    hooks.summaryLineAddedAt = [&](std::string_view, std::uint64_t start) { starts.push_back(start); };
    const reference::Output want = reference::KeywordSearch(prepared.request, {}, logs.Bytes());
    const std::size_t window = windows[seed % std::size(windows)];
    logs.inPlace = (seed / std::size(windows)) % 2 == 1;
    // Of the files in place, some lie in files whose posts the result takes as ranges.
    logs.logRangeBytes = logs.inPlace ? kLogRanges[(seed / 8) % std::size(kLogRanges)] : 0;
    SearchOutput actual;
    const RunOutcome got = RunKeywordSearch(prepared.request, hooks, actual, logs.Options(window));
    ASSERT_EQ(ResultText(actual), testing::ReferenceText(want))
        << "seed " << seed << " layout " << static_cast<int>(layout) << " keywords " << prepared.request.keywordText
        << " window " << window << (logs.inPlace ? " in place" : "") << " ranges of " << logs.logRangeBytes;
    ASSERT_EQ(starts, testing::PostStarts(want)) << "seed " << seed;
    ASSERT_EQ(got.total, want.total);
    ASSERT_EQ(got.end, testing::EngineEnd(want.end));
  }
}

// A keyword found at nearly every byte: the search stops listing where keywords begin and scans as it
// goes; it must still find what the plain engine finds, before, in and after such a stretch.
TEST(Differential, AKeywordAtEveryByteMatchesTheReference) {
  const std::string dense(100, 'a');
  for (unsigned seed = 1; seed <= 8; ++seed) {
    logven::testing::RandomLogs random(seed);
    logven::testing::MemoryLogs logs;
    std::string text = random.Log(40);
    for (int i = 0; i < 4000; ++i) text += dense + "\r\n";
    text += random.Log(40);
    logs.files["D.LOG"] = text;
    const auto layout = static_cast<HostLayout>(random.Pick(4));
    const bool all = seed % 2 == 0;
    const auto prepared =
        PrepareKeywordSearch({layout, "Aa," + random.KeywordText(), ',', all, {{"D.LOG", true, ""}}, false});
    ASSERT_TRUE(prepared.ok);
    const reference::Output want = reference::KeywordSearch(prepared.request, {}, logs.Bytes());
    for (const std::size_t window : {std::size_t{0}, std::size_t{4096}}) {
      logs.inPlace = (seed / 2) % 2 == 1;
      logs.logRangeBytes = logs.inPlace ? kLogRanges[(seed + window) % std::size(kLogRanges)] : 0;
      SearchOutput actual;
      RunKeywordSearch(prepared.request, {}, actual, logs.Options(window));
      ASSERT_EQ(ResultText(actual), testing::ReferenceText(want))
          << "seed " << seed << " layout " << static_cast<int>(layout) << " window " << window;
    }
  }
}

TEST(Differential, ThreadSearchMatchesTheReference) {
  const std::size_t windows[] = {64, 300, 0};
  int ran = 0;
  for (unsigned seed = 1; seed <= 500; ++seed) {
    logven::testing::RandomLogs random(seed, true);
    logven::testing::MemoryLogs logs;
    std::vector<RegisteredEntry> entries;
    const int files = 1 + random.Pick(3);
    for (int f = 0; f < files; ++f) {
      const std::string name = "T" + std::to_string(f) + ".LOG";
      logs.files[name] = random.Log(static_cast<std::size_t>(random.Pick(200)));
      entries.push_back({name, random.Pick(4) != 0, ""});
    }
    entries[0].selected = true;
    const std::string number = std::to_string(random.Pick(3) * 10 + random.Pick(3));
    const std::string text =
        random.Pick(2) ? number
                       : std::to_string(random.Pick(3) * (random.Pick(2) ? 10 : 1) + random.Pick(3)) + "," + number;
    const auto layout = random.Pick(2) ? HostLayout::NiftyTree : HostLayout::NiftyChildTree;
    const auto prepared = PrepareThreadSearch({layout, text, ',', entries, false});
    ASSERT_TRUE(prepared.ok);
    std::vector<std::uint64_t> starts;
    SearchHooks hooks;
    hooks.summaryLineAddedAt = [&](std::string_view, std::uint64_t start) { starts.push_back(start); };
    const reference::ThreadOutput want = reference::ThreadSearch(prepared.request, {}, logs.Bytes());
    const std::size_t window = windows[seed % std::size(windows)];
    logs.inPlace = (seed / std::size(windows)) % 2 == 1;
    SearchOutput actual;
    const ThreadOutcome got = RunThreadSearch(prepared.request, hooks, actual, logs.Options(window));
    const bool wantRan = want.refusal == reference::Refusal::None;
    ASSERT_EQ(got.ran, wantRan) << "seed " << seed;
    if (!wantRan) {
      ASSERT_EQ(got.failure == RequestFailure::NumberLost, want.refusal == reference::Refusal::NumberLost)
          << "seed " << seed;
      ASSERT_EQ(actual.summary.size() + actual.result.size(), 0u) << "seed " << seed;  // nothing written
      continue;
    }
    ASSERT_EQ(ResultText(actual), testing::ReferenceText(want))
        << "seed " << seed << " text " << text << " window " << window << (logs.inPlace ? " in place" : "");
    ASSERT_EQ(starts, testing::PostStarts(want)) << "seed " << seed;
    ASSERT_EQ(got.end, testing::EngineEnd(want.end));
    ASSERT_EQ(got.total, want.total);
    ASSERT_EQ(got.rno, want.rno);
    ASSERT_EQ(got.heading, want.heading);
    ASSERT_EQ(got.historyText, want.historyText);
    if (want.total > 1) ++ran;
  }
  // the random logs must give real trees, not only refusals
  EXPECT_GT(ran, 50);
}

}  // namespace
}  // namespace logven::engine
