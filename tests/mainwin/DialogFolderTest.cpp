#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "TempHome.h"
#include "mainwin/DialogFolder.h"

using logven::mainwin::DialogFolder;

// A UTF-8 folder goes to the dialog as it is.
TEST(DialogFolderTest, Utf8FolderIsHandedOverAsItIs) {
  DialogFolder folder;
  EXPECT_EQ(folder.Open("/logs/ログ"), QString::fromUtf8("/logs/ログ"));
  EXPECT_EQ(folder.PathOf(QString::fromUtf8("/logs/ログ/a.log")), "/logs/ログ/a.log");
}

// A folder with a Shift-JIS name is reached through a link that reads as its name; the paths the
// dialog gives back are the folder's own bytes, and the link goes with the window, the folder stays.
TEST(DialogFolderTest, ShiftJisFolderIsReachedThroughALinkAndComesBackAsItsBytes) {
  const std::string base = logven::testing::makeTempDir("dialog");
  const std::string sjis = base + "/\x83\x8D\x83\x4F";  // ログ
  ASSERT_EQ(::mkdir(sjis.c_str(), 0755), 0);
  logven::testing::writeFile(sjis + "/a.log", "x");
  QString shown;
  {
    DialogFolder folder;
    shown = folder.Open(sjis);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("/ログ")));
    EXPECT_EQ(QDir(shown).entryList(QDir::Files), QStringList{"a.log"});
    EXPECT_EQ(folder.PathOf(shown + "/a.log"), sjis + "/a.log");
    EXPECT_EQ(folder.PathOf(shown), sjis);
    EXPECT_EQ(folder.PathOf(QFileInfo(shown).path()), sjis);  // the link's own folder: the folder handed over
    EXPECT_EQ(folder.PathOf(QString::fromStdString(base)), base);

    EXPECT_EQ(folder.Open(base), QString::fromStdString(base));  // the next folder: the link goes
    EXPECT_FALSE(QFileInfo(shown).isSymLink());
    EXPECT_EQ(folder.PathOf(shown + "/a.log"), QFile::encodeName(shown + "/a.log").toStdString());
    folder.Open(sjis);
  }
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(shown).path()));
  EXPECT_EQ(logven::testing::readFile(sjis + "/a.log"), "x");
}
