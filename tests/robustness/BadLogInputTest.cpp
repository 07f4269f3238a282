// Log files as they come from decades-old captures: empty, binary, broken Shift-JIS, NUL bytes, odd
// line ends, gigantic lines, paths that are no files, files that change while a search runs. Every
// one of them must end in a clear outcome (a count or the error line), never a crash, and the
// streaming engine must agree with the plain line-by-line engine wherever both can read the input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "KeywordSearch.h"
#include "ReferenceSearch.h"
#include "SpoolText.h"
#include "TempHome.h"
#include "sink/ResultLines.h"

namespace logven::engine {
namespace {

namespace fs = std::filesystem;
using logven::testing::makeTempDir;
using logven::testing::writeFile;

struct SearchRun {
  RunOutcome outcome;
  std::vector<std::string> summary;
  std::vector<std::string> result;
};

// One keyword search over the given registered paths (all selected); between entries the hook may
// change the files. A search that changes files between entries reads one file after another: files
// searched at once are read ahead of their turn.
SearchRun Search(HostLayout layout, const std::string& keywords, const std::vector<std::string>& paths,
                 std::function<void(int)> betweenEntries = {}, bool lineByLine = false) {
  std::vector<RegisteredEntry> entries;
  for (const auto& p : paths) entries.push_back({p, true, ""});
  const auto prepared = PrepareKeywordSearch({layout, keywords, ',', false, entries, false});
  EXPECT_TRUE(prepared.ok);
  int visited = 0;
  SearchHooks hooks;
  hooks.entryDone = [&] {
    if (betweenEntries) betweenEntries(visited);
    ++visited;
  };
  SearchRun run;
  if (lineByLine) {
    reference::Hooks plain;
    plain.breakAfterEntry = [&] {
      hooks.entryDone();
      return false;
    };
    const reference::Output out = reference::KeywordSearch(prepared.request, plain);
    run.outcome = {out.end == reference::End::Error ? RunEnd::Error : RunEnd::Finished, out.total, {}, {}};
    run.summary = out.summary;
    run.result = out.result;
    return run;
  }
  SearchOutput out;
  SearchOptions options;
  if (betweenEntries) options.threads = 1;
  run.outcome = RunKeywordSearch(prepared.request, hooks, out, options);
  run.summary = logven::testing::SpoolLines(out.summary);
  run.result = logven::testing::SpoolLines(out.result);
  return run;
}

// Bytes 1..255 in a fixed random order: binary junk with no NUL in it.
std::string JunkWithoutNul(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string s(size, '\0');
  for (auto& c : s) c = static_cast<char>(1 + random() % 255);
  return s;
}

// A small file and what a search over it must give (layout "Other": a post begins at a line of five
// digits and a blank).
struct Case {
  const char* what;
  std::string bytes;
  std::string keywords;
  std::int64_t posts;
};

class BadLogFile : public ::testing::TestWithParam<Case> {};

TEST_P(BadLogFile, EndsWithTheRightCountInBothEngines) {
  const Case& c = GetParam();
  const std::string path = makeTempDir("bad") + "/F1.LOG";
  writeFile(path, c.bytes);
  for (bool lineByLine : {false, true}) {
    const SearchRun run = Search(HostLayout::Other, c.keywords, {path}, {}, lineByLine);
    EXPECT_EQ(run.outcome.end, RunEnd::Finished) << c.what << (lineByLine ? " (line-by-line)" : "");
    EXPECT_EQ(run.outcome.total, c.posts) << c.what << (lineByLine ? " (line-by-line)" : "");
    ASSERT_FALSE(run.summary.empty());
    const std::string end = " - " + std::to_string(c.posts) + "]";
    EXPECT_TRUE(run.summary.back().starts_with("[END - ") && run.summary.back().ends_with(end)) << c.what;
  }
}

// Binary junk is text in no encoding: the search stops at it with the error line and says why,
// rather than look for posts in it.
TEST(BadLogFile, BinaryJunkIsNoLog) {
  const std::string path = makeTempDir("bad") + "/F1.LOG";
  writeFile(path, JunkWithoutNul(8192, 7) + "\r\n00001 KEY\r\n" + JunkWithoutNul(8192, 8));
  const SearchRun run = Search(HostLayout::Other, "KEY", {path});
  EXPECT_EQ(run.outcome.end, RunEnd::Error);
  EXPECT_EQ(run.outcome.whereStopped, path);
  EXPECT_FALSE(run.outcome.whyStopped.empty());
  ASSERT_EQ(run.summary.size(), 3u);
  EXPECT_EQ(run.summary[1], "[Error]");
}

const std::string kSo = "\x83\x5c";      // "ソ": 0x5C as its second byte
const std::string kTrailA = "\x83\x61";  // a double-byte character with "a" as its second byte

INSTANTIATE_TEST_SUITE_P(
    Figures, BadLogFile,
    ::testing::Values(
        Case{"empty file", "", "KEY", 0}, Case{"only line ends", "\r\n\r\n\n\r", "KEY", 0},
        Case{"binary with NUL at the start", std::string("\0\x01\xFF", 3) + "\r\n00001 KEY\r\n", "KEY", 0},
        Case{"NUL in the middle ends the text", std::string("00001 KEY\r\n\0\r\n00002 KEY\r\n", 24), "KEY", 1},
        Case{"lone lead byte at the end of a line", "00001 X\x83\r\nKEY\r\n00002 \x83\r\n", "KEY", 1},
        Case{"lone lead byte at the end of the file", "00001 KEY\r\n00002 KE\x83", "KEY", 1},
        Case{"0x5C as second byte is no backslash", "00001 " + kSo + "\r\n00002 \\\r\n", "\\", 1},
        Case{"0x5C second byte at a line end", "00001 A" + kSo + "\r\n00002 B" + kSo + "\r\n", kSo, 2},
        Case{"a..z as second bytes stay as they are", "00001 " + kTrailA + "\r\n00002 xa\r\n", "A", 1},
        Case{"a..z second byte found as the character", "00001 " + kTrailA + "\r\n00002 A\r\n", kTrailA, 1},
        Case{"CR-only line ends", "00001 KEY\r00002 NO\r00003 key\r", "KEY", 2},
        Case{"LF-only and mixed line ends", "00001 KEY\n00002 NO\r\n00003 KEY\r", "KEY", 2},
        Case{"header without a body at the end", "00001 NO\r\n00002 KEY", "KEY", 1}));

TEST(BadLogFile, GiganticLineIsSearchedWhenItFitsAndRefusedWithTheErrorLineWhenNot) {
  const std::string dir = makeTempDir("huge");
  // A 30 MB line fits the engine's grown window: the keyword at its very end is found.
  const std::string big = dir + "/BIG.LOG";
  {
    std::ofstream out(big, std::ios::binary);
    out << "00001 ";
    const std::string chunk(1 << 20, 'x');
    for (int i = 0; i < 30; ++i) out << chunk;
    out << "KEY\r\n00002 NO\r\n";
  }
  SearchRun run = Search(HostLayout::Other, "KEY", {big});
  EXPECT_EQ(run.outcome.end, RunEnd::Finished);
  EXPECT_EQ(run.outcome.total, 1);

  // A 100 MB line is more than any window may hold: the run ends with the error line, the files
  // before it keep their counts, and nothing is held whole in memory.
  const std::string huge = dir + "/HUGE.LOG";
  const std::string small = dir + "/SMALL.LOG";
  writeFile(small, "00001 KEY\r\n");
  {
    std::ofstream out(huge, std::ios::binary);
    out << "00001 KEY ";
    const std::string chunk(1 << 20, 'y');
    for (int i = 0; i < 100; ++i) out << chunk;
    out << "\r\n";
  }
  run = Search(HostLayout::Other, "KEY", {small, huge});
  EXPECT_EQ(run.outcome.end, RunEnd::Error);
  EXPECT_EQ(run.outcome.total, 1);
  ASSERT_GE(run.summary.size(), 2u);
  EXPECT_EQ(run.summary[run.summary.size() - 2], kErrorLine);
  fs::remove(huge);
  fs::remove(big);
}

// A registered path that cannot be read ends the run with the error line after the files before it.
TEST(BadLogFile, UnreadableRegisteredPathsEndWithTheErrorLine) {
  const std::string dir = makeTempDir("unreadable");
  const std::string good = dir + "/GOOD.LOG";
  writeFile(good, "00001 KEY\r\n");
  fs::create_directory(dir + "/FOLDER.LOG");
  // Without read permission. Root reads every file, so there the kernel's own unreadable file
  // stands in: /proc/self/mem opens but its first page cannot be read.
  const std::string locked = dir + "/LOCKED.LOG";
  if (geteuid() != 0) {
    writeFile(locked, "00001 KEY\r\n");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  } else {
    fs::create_symlink("/proc/self/mem", locked);
  }
  for (const std::string& bad : {dir + "/FOLDER.LOG", locked, dir + "/MISSING.LOG"}) {
    const SearchRun run = Search(HostLayout::Other, "KEY", {good, bad, good});
    EXPECT_EQ(run.outcome.end, RunEnd::Error) << bad;
    EXPECT_EQ(run.outcome.total, 1) << bad;
    ASSERT_GE(run.summary.size(), 2u);
    EXPECT_EQ(run.summary[run.summary.size() - 2], kErrorLine) << bad;
  }
}

TEST(BadLogFile, FileDeletedOrTruncatedDuringTheSearch) {
  const std::string dir = makeTempDir("changing");
  const std::string first = dir + "/F1.LOG", second = dir + "/F2.LOG";
  const std::string secondText = "00001 KEY one\r\n00002 KEY two " + kSo + kSo + "\r\n";
  writeFile(first, "00001 KEY\r\n");

  // Deleted after the first file was searched: the error line, the first file's count kept.
  writeFile(second, secondText);
  SearchRun run = Search(HostLayout::Other, "KEY", {first, second}, [&](int visited) {
    if (visited == 0) fs::remove(second);
  });
  EXPECT_EQ(run.outcome.end, RunEnd::Error);
  EXPECT_EQ(run.outcome.total, 1);

  // Truncated in the middle of its second post and of a double-byte character: what is left is read.
  writeFile(second, secondText);
  run = Search(HostLayout::Other, "KEY", {first, second}, [&](int visited) {
    if (visited == 0) fs::resize_file(second, secondText.size() - 5);
  });
  EXPECT_EQ(run.outcome.end, RunEnd::Finished);
  EXPECT_EQ(run.outcome.total, 3);
  EXPECT_TRUE(std::any_of(run.result.begin(), run.result.end(),
                          [](const std::string& line) { return line == "00002 KEY two \x83"; }));

  // Emptied: counted as an empty file.
  writeFile(second, secondText);
  run = Search(HostLayout::Other, "KEY", {first, second}, [&](int visited) {
    if (visited == 0) fs::resize_file(second, 0);
  });
  EXPECT_EQ(run.outcome.end, RunEnd::Finished);
  EXPECT_EQ(run.outcome.total, 1);
}

}  // namespace
}  // namespace logven::engine
