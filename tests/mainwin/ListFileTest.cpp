#include <gtest/gtest.h>

#include "TempHome.h"
#include "mainwin/ListFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

using logven::mainwin::FormatListText;
using logven::mainwin::ParseListText;
using logven::mainwin::ReadListFile;
using logven::mainwin::WriteListFile;
using Entries = std::vector<std::string>;

struct ParseCase {
  std::string bytes;
  Entries entries;
};

TEST(ListFileTest, ParseCutsAtEveryKindOfLineEndAndStopsAtNul) {
  const ParseCase cases[] = {
      {"", {}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\rB\nC", {"A", "B", "C"}},        // lone CR, lone LF, last line without end
      {"A\r\n\r\nB\r\n", {"A", "", "B"}},  // an empty line is an empty entry
      {"\n", {""}},
      {"A\n\rB", {"A", "", "B"}},                           // LF then CR is two line ends
      {std::string("A\r\nB\0C\r\nD\r\n", 12), {"A", "B"}},  // NUL ends the text
      {std::string("\0A", 2), {}},
      {"\x95\x5C\r\n\x83\x8D\x83\x4F", {"\x95\x5C", "\x83\x8D\x83\x4F"}},  // Shift-JIS bytes kept
  };
  for (const auto& c : cases) EXPECT_EQ(ParseListText(c.bytes), c.entries) << c.bytes;
}

TEST(ListFileTest, FormatPutsCrLfAfterEveryEntry) {
  EXPECT_EQ(FormatListText({}), "");
  EXPECT_EQ(FormatListText({"A", "", "B"}), "A\r\n\r\nB\r\n");
}

TEST(ListFileTest, WriteThenReadGivesTheEntriesBack) {
  const std::string dir = logven::testing::makeTempDir("lst");
  const std::string path = dir + "/LOGVE_M0.LST";
  logven::testing::writeFile(path, "old\r\nlast line");
  Entries read;
  ASSERT_TRUE(ReadListFile(path, read));
  EXPECT_EQ(read, (Entries{"old", "last line"}));

  // A path the file system names with bytes that are not UTF-8 survives the round trip.
  const Entries entries{"/home/u/\xE3\x83\xAD\xE3\x82\xB0.LOG", "/tmp/bad\xFF\xFEname.log", ""};
  ASSERT_TRUE(WriteListFile(path, entries));
  EXPECT_EQ(logven::testing::readFile(path), FormatListText(entries));
  ASSERT_TRUE(ReadListFile(path, read));
  EXPECT_EQ(read, entries);
  // Nothing is left beside the file by the replacement.
  EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ListFileTest, MissingOrUnwritablePlacesFail) {
  const std::string dir = logven::testing::makeTempDir("lst");
  Entries read{"stale"};
  EXPECT_FALSE(ReadListFile(dir + "/missing.LST", read));
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(WriteListFile(dir + "/no/such/folder/x.LST", {"A"}));
}

// The program may live in a folder whose name is not UTF-8 (表 in Shift-JIS: 0x95 0x5C): its list
// files are read and replaced there by their bytes. A replaced file keeps its permissions, and a
// list file that is a link is replaced where the link points.
TEST(ListFileTest, ListsInAFolderNamedInShiftJisKeepModeAndLinks) {
  const std::string dir = logven::testing::makeTempDir("lst") + "/\x95\x5c";
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  const std::string path = dir + "/LOGVE_KH.LST";
  ASSERT_TRUE(WriteListFile(path, {"A"}));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteListFile(path, {"B", "C"}));
  Entries read;
  ASSERT_TRUE(ReadListFile(path, read));
  EXPECT_EQ(read, (Entries{"B", "C"}));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  const std::string link = dir + "/LOGVE_M0.LST";
  ASSERT_EQ(::symlink("LOGVE_KH.LST", link.c_str()), 0);
  ASSERT_TRUE(WriteListFile(link, {"D"}));
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_TRUE(ReadListFile(path, read));
  EXPECT_EQ(read, Entries{"D"});

  EXPECT_FALSE(ReadListFile(dir, read));  // a folder is no list
}
