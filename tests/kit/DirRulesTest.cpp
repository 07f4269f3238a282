/*
 * Checks the folder dialog's rules without a window. They cover the path built from the level
 * list, path eliding by pixel width, case-blind sorting across UTF-8 and Shift-JIS names, pattern
 * splitting, and the probe that gives up on a slow or throwing question.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kit/DirProbe.h"
#include "kit/DirRules.h"
#include "platform/PathText.h"

namespace logven::kit {
namespace {

TEST(DirRules, PathOfFolderItemBuildsLevelsAndSubfolder) {
  // Items up to the third argument are levels of the path, and a later selected item is a
  // subfolder of the last level. So item 4 skips item 3, the root keeps its own separator, and -1
  // gives an empty path.
  const QStringList items = {"c:\\", "windows", "system", "color", "iosubsys"};
  struct Case {
    int selected;
    const char* path;
  };
  const Case cases[] = {
      {0, "c:\\"},
      {1, "c:\\windows\\"},
      {2, "c:\\windows\\system\\"},
      {4, "c:\\windows\\system\\iosubsys\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PathOfFolderItem(items, c.selected, 2, QLatin1Char('\\')), QString(c.path)) << c.selected;
  EXPECT_EQ(PathOfFolderItem({"/", "tmp", "a"}, 2, 1, QLatin1Char('/')), QStringLiteral("/tmp/a/"));
  EXPECT_EQ(PathOfFolderItem(items, -1, 2, QLatin1Char('\\')), QString());
}

TEST(DirRules, ElidePathKeepsItsStartAndTheFoldersOwnName) {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(13);
  const QFontMetrics fm(font);
  const QString path = QStringLiteral("/home/user/ログ/ニフティ/フォーラム/会議室");
  EXPECT_EQ(ElidePath(path, fm, fm.horizontalAdvance(path)), path);  // fits: whole
  // At two thirds of the full width the middle folders give way to an ellipsis. The start and the
  // last name are kept, within the width.
  const int width = fm.horizontalAdvance(path) * 2 / 3;
  const QString cut = ElidePath(path, fm, width);
  EXPECT_TRUE(cut.startsWith(QStringLiteral("/home"))) << cut.toStdString();
  EXPECT_TRUE(cut.endsWith(QStringLiteral("…/会議室"))) << cut.toStdString();
  EXPECT_LE(fm.horizontalAdvance(cut), width);
  // A last name longer than two thirds of the room: cut in the middle of the whole.
  const QString longLast = QStringLiteral("/a/") + QString(40, QChar(0x8868));
  // Forty of one ideograph exceed two thirds of 200, so the cut falls inside the whole path
  // instead.
  const QString middle = ElidePath(longLast, fm, 200);
  EXPECT_TRUE(middle.startsWith(QStringLiteral("/a/"))) << middle.toStdString();
  EXPECT_TRUE(middle.contains(QChar(0x2026)));
  EXPECT_LE(fm.horizontalAdvance(middle), 200);
}

TEST(DirRules, SortWithoutCase) {
  // Case is ignored, and a name sorts before a longer one that starts with it, as Alpha does
  // before ALPHA1.
  QStringList names = {"beta", "Alpha", "alpha2", "Gamma", "ALPHA1"};
  SortWithoutCase(names);
  EXPECT_EQ(names, (QStringList{"Alpha", "ALPHA1", "alpha2", "beta", "Gamma"}));
  // A Shift-JIS name (い in its bytes) sorts where it reads, between UTF-8 ones.
  const QString sjisI = platform::pathAsText(std::string("\x82\xa2"));
  QStringList mixed = {QStringLiteral("う"), sjisI, QStringLiteral("あ"), QStringLiteral("z")};
  SortWithoutCase(mixed);
  EXPECT_EQ(mixed, (QStringList{QStringLiteral("z"), QStringLiteral("あ"), sjisI, QStringLiteral("う")}));
}

TEST(DirRules, FilePatternsSplitAtSemicolonAndStarDotStarMeansEveryName) {
  // "*.*" becomes "*", empty pieces between semicolons are dropped, and an empty string gives no
  // pattern.
  EXPECT_EQ(FilePatterns("*.*"), QStringList{"*"});
  EXPECT_EQ(FilePatterns("*.txt;;*.LOG"), (QStringList{"*.txt", "*.LOG"}));
  EXPECT_TRUE(FilePatterns("").isEmpty());
}

TEST(DirProbe, AQuestionThatDoesNotAnswerInTimeCountsAsFailed) {
  using namespace std::chrono_literals;
  // A 20 ms limit on a 400 ms task returns no value. A quick task's value comes back, and a throw
  // also counts as no value.
  const auto slow = RunWithTimeout<int>(
      [] {
        std::this_thread::sleep_for(400ms);
        return std::optional<int>(1);
      },
      20ms);
  EXPECT_FALSE(slow.has_value());
  const auto quick = RunWithTimeout<int>([] { return std::optional<int>(7); }, 2000ms);
  ASSERT_TRUE(quick.has_value());
  EXPECT_EQ(*quick, 7);
  const auto throws = RunWithTimeout<int>([]() -> std::optional<int> { throw 1; }, 2000ms);
  EXPECT_FALSE(throws.has_value());
}

TEST(DirProbe, VolumeAnswersForRootButNotForMissingFolder) {
  // Runs against the real file system with kProbeLimit: the root answers and a folder that does
  // not exist does not.
  EXPECT_TRUE(VolumeAnswers("/", kProbeLimit));
  EXPECT_FALSE(VolumeAnswers("/no/such/volume/here", kProbeLimit));
}

}  // namespace
}  // namespace logven::kit
