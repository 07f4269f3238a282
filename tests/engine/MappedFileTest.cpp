// A file shown through a mapping: what the search sees when another program truncates it meanwhile
// (no crash: the lost bytes read as NUL and the file fails), and signals that are not about its pages.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "SpoolText.h"
#include "TempHome.h"
#include "searcher/ByteSource.h"
#include "searcher/ByteWindow.h"
#include "searcher/MappedRegion.h"

namespace logven::engine {
namespace {

// A その他 log of `posts` posts of about 100 bytes, each holding "key".
std::string OtherLog(int posts) {
  std::string log;
  char header[16];
  for (int i = 0; i < posts; ++i) {
    std::snprintf(header, sizeof header, "%05d ", i % 100000);
    log += header + std::string("title\r\nkey ") + std::string(80, 'x') + "\r\n";
  }
  return log;
}

TEST(MappedFile, ARegularFileIsShownInPlaceAndAPipeIsRead) {
  const std::string dir = testing::makeTempDir("map");
  const auto file = OpenFileSource(testing::WriteLog(dir, "A.LOG", "abc\r\n"));
  ASSERT_TRUE(file);
  const ByteSource::InPlace view = file->View(1, 100);
  ASSERT_TRUE(view.given);
  ASSERT_NE(view.data, nullptr);
  EXPECT_EQ(std::string(view.data, view.size), "bc\r\n");
  // an empty file has nothing to map: it is read
  EXPECT_FALSE(OpenFileSource(testing::WriteLog(dir, "E.LOG", ""))->View(0, 10).given);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "xy", 2), 2);
  ::close(ends[1]);
  const auto pipe = OpenFileSource("/dev/fd/" + std::to_string(ends[0]));
  ASSERT_TRUE(pipe);
  EXPECT_FALSE(pipe->View(0, 10).given);
  char got[4] = {};
  EXPECT_EQ(pipe->Read(got, sizeof got), 2);
  ::close(ends[0]);
}

TEST(MappedFile, BytesCutOffUnderTheWindowReadAsNulAndFailTheWindow) {
  const std::string dir = testing::makeTempDir("cut");
  const std::string path = testing::WriteLog(dir, "C.LOG", std::string(1 << 20, 'a') + "\r\n");
  const auto source = OpenFileSource(path);
  ASSERT_TRUE(source);
  ByteWindow w(std::size_t{1} << 19, std::size_t{1} << 21);
  ASSERT_TRUE(w.Open(*source));
  ASSERT_GT(w.end(), 100000);  // the byte looked at below is shown
  EXPECT_TRUE(w.intact());
  std::filesystem::resize_file(path, 4096);
  // The shown bytes past the new end are gone: reading them does not end the process.
  EXPECT_EQ(*w.at(4095), 'a');
  EXPECT_EQ(*w.at(100000), '\0');
  EXPECT_FALSE(w.intact());
  EXPECT_EQ(w.Slide(4096), ByteWindow::Fill::Error);
}

TEST(MappedFile, AFileTruncatedBeforeTheWindowGetsThereEndsThere) {
  const std::string dir = testing::makeTempDir("cut");
  const std::string path = testing::WriteLog(dir, "C.LOG", std::string(8 << 20, 'a'));
  const auto source = OpenFileSource(path);
  ASSERT_TRUE(source);
  ByteWindow w(std::size_t{1} << 16, std::size_t{1} << 16);
  ASSERT_TRUE(w.Open(*source));
  std::filesystem::resize_file(path, (1 << 16) + 100);
  // the mapping still reaches past the new end: the bytes there are gone, the data ends at the first
  EXPECT_EQ(w.Slide(1 << 16), ByteWindow::Fill::More);
  EXPECT_TRUE(w.atEnd());
  EXPECT_EQ(w.end(), (1 << 16) + 100);
}

TEST(MappedFile, ASearchOfAFileTruncatedWhileItRunsEndsWithTheErrorLine) {
  const std::string dir = testing::makeTempDir("cut");
  const std::string log = OtherLog(60000);  // about 6 MiB: several windows of one mapping
  const std::string path = testing::WriteLog(dir, "T.LOG", log);
  const auto prepared = PrepareKeywordSearch({HostLayout::Other, "key", ',', false, {{path, true, ""}}, false});
  ASSERT_TRUE(prepared.ok);
  SearchHooks hooks;
  int lines = 0;
  hooks.summaryLineAdded = [&](std::string_view) {
    if (++lines == 10) std::filesystem::resize_file(path, 5000);  // cut while the run reads it
  };
  SearchOutput out;
  SearchOptions options;
  options.threads = 1;  // the hook runs while the file is read
  const RunOutcome outcome = RunKeywordSearch(prepared.request, hooks, out, options);
  EXPECT_EQ(outcome.end, RunEnd::Error);
  const auto summary = testing::SpoolLines(out.summary);
  ASSERT_GE(summary.size(), 12u);
  EXPECT_EQ(summary[summary.size() - 2], "[Error]");
}

TEST(MappedFileDeathTest, ASigbusThatIsNotAboutAMappedPageStillEndsTheProcess) {
  const std::string dir = testing::makeTempDir("bus");
  const auto source = OpenFileSource(testing::WriteLog(dir, "B.LOG", "abc"));
  ASSERT_TRUE(source && source->View(0, 3).given);  // the handler is in place
  // Killed by the signal, or ended by a sanitizer's own handler of it (which exits instead).
  EXPECT_DEATH(::raise(SIGBUS), "");
}

}  // namespace
}  // namespace logven::engine
