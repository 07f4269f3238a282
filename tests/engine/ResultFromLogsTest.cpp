// A search of logs on disk, whose reported posts the result file takes from the logs themselves where
// they lie there as the result wants them: the file must hold what the plain engine writes, whatever the
// line ends, and a log cut or rewritten before the file is written must fail the writing, not give
// other bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "ReferenceSearch.h"
#include "ResultFile.h"
#include "SpoolText.h"
#include "TempHome.h"
#include "sink/SpillFile.h"

namespace logven::engine {
namespace {

// A その他 log of `posts` posts of about 100 bytes, each line ended by `end`; every fourth thousand
// posts do not hold "key", so the reported posts come in runs of 300 KB with gaps between.
std::string OtherLog(int posts, const std::string& end) {
  std::string log;
  char header[16];
  for (int i = 0; i < posts; ++i) {
    std::snprintf(header, sizeof header, "%05d ", i % 100000);
    const bool reported = (i / 1000) % 4 != 3;
    log += header + std::string("title") + end + (reported ? "key " : "no ") + std::string(80, 'x') + end;
  }
  return log;
}

const LocalDateTime kWhen{2026, 12, 16, 3, 12, 0, 0};

// The result file's text after its header line and empty line.
std::string FileText(const std::string& path) {
  const std::string text = testing::readFile(path);
  return text.substr(ResultHeaderLine("1.0", kWhen).size() + 4);
}

std::vector<std::string> FolderNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Searches the logs for "key" into out, on `threads` threads; gives what the plain engine finds.
reference::Output SearchForKey(const std::vector<RegisteredEntry>& logs, unsigned threads, SearchOutput& out) {
  const auto prepared = PrepareKeywordSearch({HostLayout::Other, "key", ',', false, logs, false});
  EXPECT_TRUE(prepared.ok);
  SearchOptions options;
  options.threads = threads;
  RunKeywordSearch(prepared.request, {}, out, options);
  return reference::KeywordSearch(prepared.request);
}

struct LogCase {
  const char* what;
  std::string bytes;
};

TEST(ResultFromLogs, TheResultFileHoldsWhatThePlainEngineWritesForLogsOfEveryKind) {
  const std::string big = OtherLog(9000, "\r\n");  // about 900 KB: runs far past the shortest range
  const std::vector<LogCase> cases = {
      {"CR LF", big},
      {"LF", OtherLog(3000, "\n")},
      {"CR", OtherLog(3000, "\r")},
      {"CR LF, the last line unended", big + "99999 title\r\nkey end"},
      {"CR LF, ended by a NUL byte", big + std::string(1, '\0') + OtherLog(50, "\r\n")},
      {"CR LF with an LF post among them", big + "88888 title\nkey lf\n" + OtherLog(2000, "\r\n")},
  };
  for (const unsigned threads : {1u, 2u}) {
    const std::string dir = testing::makeTempDir("logs");
    std::vector<RegisteredEntry> entries;
    for (std::size_t i = 0; i < cases.size(); ++i)
      entries.push_back({testing::WriteLog(dir, "L" + std::to_string(i) + ".LOG", cases[i].bytes), true, ""});
    for (std::size_t only = 0; only <= cases.size(); ++only) {
      // Each log alone, then all of them in one run.
      std::vector<RegisteredEntry> chosen = entries;
      if (only < cases.size()) chosen = {entries[only]};
      SearchOutput out;
      const reference::Output want = SearchForKey(chosen, threads, out);
      const std::string resultDir = testing::makeTempDir("result");
      const std::string path = ResultFilePath(resultDir + "/");
      std::string error;
      ASSERT_TRUE(WriteResultFile(path, out.summary, out.result, "1.0", kWhen, &error)) << error;
      const std::string what = only < cases.size() ? cases[only].what : "all";
      // Compared whole, not printed: the texts run to megabytes.
      ASSERT_TRUE(FileText(path) == testing::ReferenceText(want)) << what << ", threads " << threads;
      EXPECT_EQ(FolderNames(resultDir), std::vector<std::string>{"LOGVEN$$.TXT"}) << what;
    }
  }
}

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// A list of more logs than the process may hold open: the posts of the logs past the limit are
// copied, and the result is the same.
TEST(ResultFromLogs, MoreLogsThanMayBeHeldOpenGiveTheSameResult) {
  const std::string dir = testing::makeTempDir("logs");
  std::vector<RegisteredEntry> entries;
  const std::string log = OtherLog(800, "\r\n");  // one run of reported posts past the shortest range
  for (int i = 0; i < SpillFile::kMostLogsHeld + 40; ++i)
    entries.push_back({testing::WriteLog(dir, "M" + std::to_string(i) + ".LOG", log), true, ""});
  const std::size_t before = OpenDescriptors();
  SearchOutput out;
  const reference::Output want = SearchForKey(entries, 2, out);
  EXPECT_LE(OpenDescriptors(), before + SpillFile::kMostLogsHeld + 8);
  const std::string resultDir = testing::makeTempDir("result");
  const std::string path = ResultFilePath(resultDir + "/");
  std::string error;
  ASSERT_TRUE(WriteResultFile(path, out.summary, out.result, "1.0", kWhen, &error)) << error;
  EXPECT_TRUE(FileText(path) == testing::ReferenceText(want));
}

// What becomes of the result text when its log changes between the search and the writing.
TEST(ResultFromLogs, ALogCutOrRewrittenAfterTheSearchFailsTheFileAndOneAddedToDoesNot) {
  const std::string log = OtherLog(4000, "\r\n");
  enum class Change { Cut, Rewritten, AddedTo };
  for (const Change change : {Change::Cut, Change::Rewritten, Change::AddedTo}) {
    for (const unsigned threads : {1u, 2u}) {
      const std::string dir = testing::makeTempDir("logs");
      const std::string logPath = testing::WriteLog(dir, "C.LOG", log);
      const std::string other = testing::WriteLog(dir, "D.LOG", OtherLog(3000, "\r\n"));
      SearchOutput out;
      const reference::Output want = SearchForKey({{logPath, true, ""}, {other, true, ""}}, threads, out);

      if (change == Change::Cut) std::filesystem::resize_file(logPath, log.size() / 2);
      if (change == Change::Rewritten) {
        std::string rewritten(log);
        std::replace(rewritten.begin(), rewritten.end(), 'x', 'y');
        testing::writeFile(logPath, rewritten);
        const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};  // surely not the time it had
        ASSERT_EQ(::utimensat(AT_FDCWD, logPath.c_str(), later, 0), 0);
      }
      if (change == Change::AddedTo) {
        const int fd = ::open(logPath.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "77777 title\r\nkey\r\n", 18), 18);
        ::close(fd);
      }

      const std::string resultDir = testing::makeTempDir("result");
      const std::string path = ResultFilePath(resultDir + "/");
      testing::writeFile(path, "the last result");
      std::string error;
      const bool written = WriteResultFile(path, out.summary, out.result, "1.0", kWhen, &error);
      // One worker keeps the log's posts as ranges of it. With two, where a worker's parts end depends on
      // the timing, and a run of posts cut short there is copied: the file may then be written from the
      // copies, which hold what was searched. Never does it give other bytes.
      if (change == Change::AddedTo || (threads > 1 && written)) {
        ASSERT_TRUE(written) << error;
        EXPECT_TRUE(FileText(path) == testing::ReferenceText(want)) << "threads " << threads;
      } else {
        EXPECT_FALSE(written) << "threads " << threads;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(testing::readFile(path), "the last result");  // the last result stays whole
      }
      EXPECT_EQ(FolderNames(resultDir), std::vector<std::string>{"LOGVEN$$.TXT"});
    }
  }
}

}  // namespace
}  // namespace logven::engine
