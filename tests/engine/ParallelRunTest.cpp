// Several files searched at once against one after another, on random logs: the same lines in the same
// order, the same counts, the same post starts, the break and the error line at the same places, and
// the entry-done hook and the stop request read after the same entries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "RandomLogs.h"
#include "SpoolText.h"

namespace logven::engine {
namespace {

struct Seen {
  RunOutcome outcome;
  std::string summary, result;
  std::vector<std::pair<std::string, std::uint64_t>> hookLines;
  int events = 0;
};

Seen RunWith(const SearchRequest& request, const SearchOptions& options, int breakAtEvent) {
  Seen seen;
  SearchHooks hooks;
  hooks.summaryLineAddedAt = [&](std::string_view line, std::uint64_t postStart) {
    seen.hookLines.emplace_back(std::string(line), postStart);
  };
  StopSource stop;
  hooks.entryDone = [&] {
    if (++seen.events == breakAtEvent) stop.RequestStop();
  };
  hooks.stop = stop.Token();
  SearchOutput out;
  seen.outcome = RunKeywordSearch(request, hooks, out, options);
  seen.summary = testing::SpoolText(out.summary);
  seen.result = testing::SpoolText(out.result);
  return seen;
}

TEST(ParallelRun, GivesWhatOneFileAfterAnotherGives) {
  int breaks = 0, errors = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    logven::testing::RandomLogs random(seed * 31);
    logven::testing::MemoryLogs logs;
    std::vector<RegisteredEntry> entries;
    const int files = 2 + random.Pick(6);
    for (int f = 0; f < files; ++f) {
      const std::string name = "P" + std::to_string(f) + ".LOG";
      // Now and then a registered file that cannot be read.
      if (random.Pick(12) != 0) logs.files[name] = random.Log(static_cast<std::size_t>(random.Pick(300)));
      entries.push_back({name, random.Pick(5) != 0, ""});
    }
    entries[0].selected = true;
    const auto layout = static_cast<HostLayout>(random.Pick(5));
    const auto prepared =
        PrepareKeywordSearch({layout, random.KeywordText(), ',', random.Pick(2) == 1, entries, false});
    ASSERT_TRUE(prepared.ok);
    // The break lands after some entry, or never.
    const int breakAt = random.Pick(3) == 0 ? 1 + random.Pick(files) : -1;
    const std::size_t window = random.Pick(2) ? 48 + static_cast<std::size_t>(random.Pick(400)) : 0;
    logs.inPlace = seed % 2 == 0;
    const Seen one = RunWith(prepared.request, logs.Options(window, 1), breakAt);
    // Files in place lie in files too, whose posts the parallel run takes as ranges of them.
    if (logs.inPlace) logs.logRangeBytes = random.Pick(2) ? 1 : 1 + static_cast<std::size_t>(random.Pick(3000));
    SearchOptions parallel = logs.Options(window, 2 + static_cast<unsigned>(random.Pick(3)));
    // Output of files ahead of their turn waits in memory, in their temporary files, or both.
    if (random.Pick(3) != 0) parallel.partQueueBytes = 1 + static_cast<std::size_t>(random.Pick(3000));
    const Seen many = RunWith(prepared.request, parallel, breakAt);
    ASSERT_EQ(many.summary, one.summary) << "seed " << seed;
    ASSERT_EQ(many.result, one.result) << "seed " << seed;
    ASSERT_EQ(many.hookLines, one.hookLines) << "seed " << seed;
    ASSERT_EQ(many.events, one.events) << "seed " << seed;
    ASSERT_EQ(many.outcome.end, one.outcome.end) << "seed " << seed;
    ASSERT_EQ(many.outcome.total, one.outcome.total) << "seed " << seed;
    breaks += one.outcome.end == RunEnd::Break;
    errors += one.outcome.end == RunEnd::Error;
  }
  // the random runs must reach both ways of stopping early
  EXPECT_GT(breaks, 20);
  EXPECT_GT(errors, 20);
}

// With no temporary folder to spill to, files ahead of their turn wait for room instead: same output.
TEST(ParallelRun, FilesAheadWaitWhenTheyCannotSpill) {
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  ::setenv("TMPDIR", "/nonexistent-logven-folder", 1);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    logven::testing::RandomLogs random(seed * 13);
    logven::testing::MemoryLogs logs;
    std::vector<RegisteredEntry> entries;
    for (int f = 0; f < 4; ++f) {
      const std::string name = "W" + std::to_string(f) + ".LOG";
      logs.files[name] = random.Log(static_cast<std::size_t>(50 + random.Pick(250)));
      entries.push_back({name, true, ""});
    }
    const auto prepared = PrepareKeywordSearch({HostLayout::Nifty, random.KeywordText(), ',', false, entries, false});
    ASSERT_TRUE(prepared.ok);
    SearchOptions parallel = logs.Options(0, 2);
    parallel.partQueueBytes = 1;
    const Seen one = RunWith(prepared.request, logs.Options(0, 1), -1);
    const Seen many = RunWith(prepared.request, parallel, -1);
    ASSERT_EQ(many.summary, one.summary) << "seed " << seed;
    ASSERT_EQ(many.result, one.result) << "seed " << seed;
    ASSERT_EQ(many.hookLines, one.hookLines) << "seed " << seed;
  }
  if (before) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// The thread-tree search reads its passes with the files at once too: the same tree, lines and refusals.
TEST(ParallelRun, ThreadSearchGivesWhatOneFileAfterAnotherGives) {
  int trees = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    logven::testing::RandomLogs random(seed * 17, true);
    logven::testing::MemoryLogs logs;
    std::vector<RegisteredEntry> entries;
    const int files = 2 + random.Pick(5);
    for (int f = 0; f < files; ++f) {
      const std::string name = "T" + std::to_string(f) + ".LOG";
      if (random.Pick(10) != 0) logs.files[name] = random.Log(static_cast<std::size_t>(random.Pick(200)));
      entries.push_back({name, random.Pick(4) != 0, ""});
    }
    entries[0].selected = true;
    const std::string text = std::to_string(random.Pick(3) * 10 + random.Pick(3));
    const auto layout = random.Pick(2) ? HostLayout::NiftyTree : HostLayout::NiftyChildTree;
    const auto prepared = PrepareThreadSearch({layout, text, ',', entries, false});
    ASSERT_TRUE(prepared.ok);
    const std::size_t window = random.Pick(2) ? 48 + static_cast<std::size_t>(random.Pick(400)) : 0;
    SearchOutput one, many;
    const ThreadOutcome a = RunThreadSearch(prepared.request, {}, one, logs.Options(window, 1));
    const ThreadOutcome b =
        RunThreadSearch(prepared.request, {}, many, logs.Options(window, 2 + static_cast<unsigned>(random.Pick(3))));
    ASSERT_EQ(b.ran, a.ran) << "seed " << seed;
    ASSERT_EQ(b.failure, a.failure) << "seed " << seed;
    ASSERT_EQ(testing::SpoolText(many.summary), testing::SpoolText(one.summary)) << "seed " << seed;
    ASSERT_EQ(testing::SpoolText(many.result), testing::SpoolText(one.result)) << "seed " << seed;
    ASSERT_EQ(b.total, a.total);
    trees += a.ran && a.total > 1;
  }
  EXPECT_GT(trees, 20);
}

}  // namespace
}  // namespace logven::engine
