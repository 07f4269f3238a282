// The headers a search notes from the bytes it reads, in pieces as they come, against the headers a
// pass of their own reads (ReadThreadHeaders): the same headers, places, groups and first lines.
#include <gtest/gtest.h>

#include <random>

#include "Fixtures.h"
#include "HeaderScan.h"
#include "RandomLogs.h"
#include "ThreadHeaders.h"

namespace logven::engine {
namespace {

using testing::Cat;
using testing::NiftyHeader;

// What ReadThreadHeaders finds in one file, as its own pass reads it.
ThreadHeaders ReadOne(const std::string& bytes) {
  testing::MemoryLogs logs;
  logs.files = {{"/a.log", bytes}};
  return ReadThreadHeaders({{"/a.log", true, "a.log"}}, logs.Options(64));
}

void ExpectSame(const ThreadHeaders& noted, const ThreadHeaders& read, const std::string& what) {
  EXPECT_EQ(noted.places, read.places) << what;
  EXPECT_EQ(noted.keys, read.keys) << what;
  EXPECT_EQ(noted.parents, read.parents) << what;
  EXPECT_EQ(noted.lineKeys, read.lineKeys) << what;
  EXPECT_EQ(noted.rnos, read.rnos) << what;
}

// Lines ended in every way; a line after a numbered line that is numbered itself; a header whose
// second line ends the file without a line end.
const std::string kEdges =
    "00001/1 a\r\n(3)    98/01/23 12:34         x\r00002/1 b\n(3)    98/01/23 12:34  00001  y\r\n" +
    std::string("00003/1 c\r\n00004/1 (3)    98/01/23 12:34  00001 z\r\n(3)    98/01/23 12:34  ") +
    "00004 w\n\r\n00005/2 e\r\n(4)    98/01/23 12:34  00003 at the end";

TEST(HeaderScan, AFileCutInTwoAtEveryByteGivesItsHeaders) {
  const ThreadHeaders read = ReadOne(kEdges);
  ASSERT_EQ(read.size(), 3u);  // 00001, 00002, 00005: 00004 follows the numbered 00003
  for (std::size_t cut = 0; cut <= kEdges.size(); ++cut) {
    HeaderScan scan;
    scan.Feed(0, kEdges.data(), cut);
    scan.Feed(0, kEdges.data(), kEdges.size());  // the window shows the bytes again from a line start
    scan.End();
    ExpectSame(scan.headers(), read, "cut at " + std::to_string(cut));
  }
}

TEST(HeaderScan, ANulEndsTheTextAndAHeaderWithoutItsSecondLineIsNone) {
  const std::string withNul = kEdges.substr(0, kEdges.find("00003/")) + std::string(1, '\0') + kEdges;
  for (const std::string& bytes : {withNul, std::string("00001/1 a\r\n")}) {
    const ThreadHeaders read = ReadOne(bytes);
    HeaderScan scan;
    for (std::size_t at = 0; at < bytes.size(); at += 5)
      scan.Feed(static_cast<std::int64_t>(at), bytes.data() + at, std::min<std::size_t>(5, bytes.size() - at));
    scan.End();
    ExpectSame(scan.headers(), read, "");
  }
  EXPECT_EQ(ReadOne(withNul).size(), 2u);
}

TEST(HeaderScan, RandomLogsInRandomPiecesGiveTheHeadersOfTheirOwnPass) {
  std::mt19937 twister(11);
  for (unsigned seed = 1; seed <= 300; ++seed) {
    testing::RandomLogs random(seed, true);
    const std::string bytes = random.Log(static_cast<std::size_t>(random.Pick(120)));
    const ThreadHeaders read = ReadOne(bytes);
    HeaderScan scan;
    std::size_t fed = 0;
    while (fed < bytes.size()) {
      // Each piece may begin before the end of the last one, as a window that kept its last lines.
      const std::size_t back = std::min<std::size_t>(fed, twister() % 8);
      const std::size_t n = std::min<std::size_t>(bytes.size() - (fed - back), 1 + twister() % 97);
      scan.Feed(static_cast<std::int64_t>(fed - back), bytes.data() + fed - back, n);
      fed = std::max(fed, fed - back + n);
    }
    scan.End();
    ExpectSame(scan.headers(), read, "seed " + std::to_string(seed));
  }
}

// A keyword search over sources that note their headers: whatever way its window takes the bytes (in
// place or read, small windows, files at once), each file's notes are its headers.
TEST(HeaderScan, AKeywordSearchNotesEveryHeaderOfTheFilesItReads) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    testing::RandomLogs random(seed * 7, true);
    testing::MemoryLogs logs;
    logs.inPlace = seed % 2 == 0;
    std::vector<RegisteredEntry> entries;
    for (int f = 0; f < 3; ++f) {
      const std::string name = "N" + std::to_string(f) + ".LOG";
      logs.files[name] = random.Log(static_cast<std::size_t>(20 + random.Pick(200)));
      entries.push_back({name, true, ""});
    }
    const auto prepared = PrepareKeywordSearch({seed % 3 ? HostLayout::Nifty : HostLayout::NiftyTitles,
                                                random.KeywordText(), ',', random.Pick(2) == 1, entries, false});
    ASSERT_TRUE(prepared.ok);
    SearchOptions options = logs.Options(seed % 4 ? 64 : 0, 1 + seed % 2);
    std::map<std::string, std::unique_ptr<HeaderScan>> scans;
    std::mutex mutex;
    options.openSource = [&, open = options.openSource](const RegisteredEntry& entry) -> std::unique_ptr<ByteSource> {
      const std::lock_guard lock(mutex);
      auto& scan = scans[entry.path];
      scan = std::make_unique<HeaderScan>();
      return std::make_unique<HeaderNotingSource>(open(entry), *scan);
    };
    SearchOutput out;
    const RunOutcome outcome = RunKeywordSearch(prepared.request, {}, out, options);
    if (outcome.end != RunEnd::Finished) continue;  // a log in no encoding: the run stopped there
    for (const auto& entry : entries) {
      ASSERT_TRUE(scans[entry.path]) << entry.path;
      ExpectSame(scans[entry.path]->headers(), ReadOne(logs.files[entry.path]),
                 "seed " + std::to_string(seed) + " " + entry.path);
    }
  }
}

}  // namespace
}  // namespace logven::engine
