/*
 * Checks how the result file is written: the stored version is read as a number and as a label,
 * the header line is formatted from a date and time, and WriteResultFile lays out the header,
 * summary and result while reporting where the result text begins. OldResultRelease is checked
 * too: it must remove a plain earlier result at once but leave links, pipes, folders and a result
 * that is registered for searching. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Fixtures.h"
#include "ResultFile.h"
#include "TempHome.h"
#include "sink/TextSpool.h"

namespace logven::engine {
namespace {

using testing::Sj;

// The number the start compares with the program's own version.
TEST(StoredVersionNumber, MissingOrNotAnIntegerIs255) {
  // Leading blanks and a sign are accepted; trailing text, an empty string or a value too big for
  // int give 255.
  const struct {
    const char* text;
    int number;
  } cases[] = {{"11", 11},  {"011", 11}, {"", 255},   {"255", 255}, {"10", 10},          {"x1", 255},
               {"1x", 255}, {" 11", 11}, {"+11", 11}, {"-3", -3},   {"99999999999", 255}};
  for (const auto& c : cases) EXPECT_EQ(StoredVersionNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(VersionLabel, FromTheStoredText) {
  // A '.' goes before the last digit, with "0." added for a single digit; unreadable text and 255
  // itself give "?.?", while 256 still shows as 25.6.
  const std::pair<std::string, std::string> cases[] = {
      {"11", "1.1"},   {"9", "0.9"},   {"123", "12.3"},        {"0", "0.0"},
      {"", "?.?"},     {"abc", "?.?"}, {"11x", "?.?"},         {"255", "?.?"},
      {"256", "25.6"}, {" 11", "1.1"}, {"99999999999", "?.?"},
  };
  for (const auto& [stored, label] : cases) EXPECT_EQ(VersionLabel(stored), label) << stored;
}

TEST(ResultHeaderLine, DateTimeAndJapaneseDayName) {
  // The fields in order are year, month, day, weekday, hour, minute and second: {1998, 3, 1, 0,
  // 21, 5, 9} shows as "98/03/01", day name 0, "21:05:09".
  const LocalDateTime t{1998, 3, 1, 0, 21, 5, 9};
  EXPECT_EQ(ResultHeaderLine("1.1", t), Sj("ログベン V1.1 by VELKO　98/03/01 日 21:05:09 "));
  const char* days[] = {"日", "月", "火", "水", "木", "金", "土"};
  // The date stays fixed while the weekday changes, so the day name is taken from the field and
  // not worked out from the date.
  for (int d = 0; d < 7; ++d) {
    const LocalDateTime u{2026, 12, 5, d, 0, 0, 0};
    EXPECT_EQ(ResultHeaderLine("?.?", u),
              Sj(std::string("ログベン V?.? by VELKO　26/12/05 ") + days[d] + " 00:00:00 "));
  }
}

TEST(WriteResultFile, HeaderBlankSummaryBlankResultCrLfAfterEveryLineAndReplacesTheOldFile) {
  const std::string dir = testing::makeTempDir();
  const std::string path = ResultFilePath(dir + "/");
  EXPECT_EQ(path, dir + "/LOGVEN$$.TXT");
  // A longer old file must be fully replaced, with none of its bytes left after the new text.
  testing::writeFile(path, std::string(1000, 'x'));
  TextSpool summary, result;
  summary.AddLine("[START - H]");
  summary.AddLine("s2");
  result.AddLine("line \x95\x5C");
  const LocalDateTime t{2010, 10, 10, 0, 10, 10, 10};
  std::string error;
  std::uint64_t resultTextStart = 0;
  ASSERT_TRUE(WriteResultFile(path, summary, result, "1.1", t, &error, &resultTextStart)) << error;
  // Every line ends in CR LF, with a blank line after the header and one after the summary;
  // resultTextStart is the length of everything in front of the result text.
  const std::string head = ResultHeaderLine("1.1", t) + "\r\n\r\n[START - H]\r\ns2\r\n\r\n";
  EXPECT_EQ(testing::readFile(path), head + "line \x95\x5C\r\n");
  EXPECT_EQ(resultTextStart, head.size());
}

TEST(WriteResultFile, ReportsAFolderThatCannotBeWritten) {
  const std::string dir = testing::makeTempDir();
  TextSpool summary, result;
  std::string error;
  // The folder is missing, so the write fails and the error names the path.
  EXPECT_FALSE(WriteResultFile(dir + "/missing/LOGVEN$$.TXT", summary, result, "1.1", {}, &error));
  EXPECT_NE(error.find("missing/LOGVEN$$.TXT"), std::string::npos) << error;
}

TEST(OldResultRelease, ThePlainFileGoesAtOnceAndTheNewOneIsWrittenAfter) {
  const std::string dir = testing::makeTempDir();
  const std::string path = ResultFilePath(dir + "/");
  testing::writeFile(path, std::string(3 << 20, 'x'));
  {
    // The plain old file is gone once the release is built, before the new file is written in the
    // same place.
    const OldResultRelease release(path, {});
    EXPECT_FALSE(std::filesystem::exists(path));
    TextSpool summary, result;
    summary.AddLine("s");
    std::string error;
    ASSERT_TRUE(WriteResultFile(path, summary, result, "1.1", {}, &error)) << error;
  }
  // The release of the old file never touches the new one, whenever its thread runs.
  EXPECT_EQ(testing::readFile(path), ResultHeaderLine("1.1", {}) + "\r\n\r\ns\r\n\r\n");
}

TEST(OldResultRelease, LeavesAFileThatIsNotPlainOrIsToBeSearched) {
  const std::string dir = testing::makeTempDir();
  const std::string target = dir + "/kept.txt";
  testing::writeFile(target, "kept");
  const struct {
    const char* name;
    bool (*make)(const std::string& path, const std::string& target);
  } cases[] = {
      {"link", [](const std::string& p, const std::string& t) { return ::symlink(t.c_str(), p.c_str()) == 0; }},
      {"pipe", [](const std::string& p, const std::string&) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"folder", [](const std::string& p, const std::string&) { return ::mkdir(p.c_str(), 0700) == 0; }},
  };
  for (const auto& c : cases) {
    const std::string path = dir + "/" + c.name;
    ASSERT_TRUE(c.make(path, target)) << c.name;
    { const OldResultRelease release(path, {}); }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << c.name;
  }
  EXPECT_EQ(testing::readFile(target), "kept");
  // The last result registered as a log and selected: the run is to search it.
  const std::string result = ResultFilePath(dir + "/");
  testing::writeFile(result, "last result");
  // The entry spells the path with "./" and still matches the result path, so the match is not a
  // plain string compare.
  const std::vector<RegisteredEntry> entries{{dir + "/./LOGVEN$$.TXT", true, ""}};
  { const OldResultRelease release(result, entries); }
  EXPECT_EQ(testing::readFile(result), "last result");
  // No file at all: nothing to do.
  const OldResultRelease none(dir + "/missing.txt", {});
}

}  // namespace
}  // namespace logven::engine
