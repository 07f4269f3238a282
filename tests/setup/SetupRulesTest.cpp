// The installer's pure rules: path levels, titles, default folder, group list, command texts,
// the uninstaller copy's size rule.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progman/ItemLook.h"
#include "progman/ProgmanCommands.h"
#include "setup/PathLevels.h"
#include "setup/SetupRules.h"

using namespace logven;
using namespace logven::setup;
using Strings = std::vector<std::string>;

namespace {

// The levels are the text library's rule (tests/shiftjis/FolderPathTest.cpp); the installer's own
// part is that a double quote in the typed folder ends it.
TEST(PathLevels, ADoubleQuoteEndsTheFolder) {
  const struct {
    std::string path;
    Strings levels;
  } cases[] = {
      {"/home/u/VuVIRU32/LOGVEN/", {"/", "/home", "/home/u", "/home/u/VuVIRU32", "/home/u/VuVIRU32/LOGVEN"}},
      {"/a/b\"/c/", {"/", "/a"}},
      {"/a/b/\"", {"/", "/a", "/a/b"}},
      {"\"/a/", {}},
  };
  for (const auto& c : cases) {
    Strings levels = {"kept"};  // levels are appended to what the list holds
    BuildPathLevels(c.path, levels);
    Strings expected = {"kept"};
    expected.insert(expected.end(), c.levels.begin(), c.levels.end());
    EXPECT_EQ(levels, expected) << c.path;
  }
}

TEST(SetupTitles, VersionUninstallAndFallback) {
  EXPECT_EQ(VersionTitle("ログベン", 11), "ログベン V1．1");
  EXPECT_EQ(VersionTitle("ログベン", 11).find("\xEF\xBC\x8E"), std::string("ログベン V1").size());
  EXPECT_EQ(UninstallTitle("ログベン", 11), "VELKO ログベン V1.1");
  EXPECT_EQ(UninstallTitle("X", 123), "VELKO X V12.3");
  EXPECT_EQ(FallbackTitle(0), "UNINSTALL_VELKO000");
  EXPECT_EQ(FallbackTitle(7), "UNINSTALL_VELKO007");
  EXPECT_EQ(FallbackTitle(1234), "UNINSTALL_VELKO234");
}

TEST(SetupTitles, ProgramFilesInOrder) {
  EXPECT_EQ(ProgramFileNames("LOGVEN"), (Strings{"LOGVEN", "LOGVEN.TXT", "LOGVEN.HLP", "LOGVEN.GID"}));
}

TEST(SetupDefaultFolder, StoredPathWinsOverTheDriveDefault) {
  EXPECT_EQ(DefaultFolder("/home/u/", "LOGVEN", ""), "/home/u/VuVIRU32/LOGVEN");
  EXPECT_EQ(DefaultFolder("/home/u", "LOGVEN", ""), "/home/u/VuVIRU32/LOGVEN");
  EXPECT_EQ(DefaultFolder("/home/u/", "LOGVEN", "/opt/ログ"), "/opt/ログ");
}

TEST(SetupFolderText, LeadingTildeIsTheHomeFolder) {
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {{"~/LOGVEN2", "/home/u/LOGVEN2"},
               {"~", "/home/u"},
               {"~/", "/home/u/"},
               {"~user/x", "~user/x"},
               {"a/~/b", "a/~/b"},
               {"/opt/~", "/opt/~"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(ExpandHomeFolder(c.text, "/home/u"), c.expanded) << c.text;
}

// The folder field shows "/d/表/ログ" for the bytes "/d/\x95\x5c/ログ" (表 in Shift-JIS, ログ in UTF-8).
TEST(FieldFolderBytes, ShownNamesStandForTheirBytesUntilTheFirstTypedOne) {
  const std::string shown = "/d/\x95\x5c/\xE3\x83\xAD\xE3\x82\xB0";
  const struct {
    const char* field;
    std::string bytes;
  } cases[] = {
      {"/d/表/ログ", shown},                                                     // as shown
      {"/d/表/ログ/LOGVEN", shown + "/LOGVEN"},                                  // a folder typed below it
      {"/d/表", "/d/\x95\x5c"},                                                  // cut back to a level above
      {"/d/表示/ログ", "/d/\xE8\xA1\xA8\xE7\xA4\xBA/\xE3\x83\xAD\xE3\x82\xB0"},  // a name typed anew is UTF-8
      {"/e/表", "/e/\xE8\xA1\xA8"},                                              // so is all after it
      {"表/ログ", "\xE8\xA1\xA8/\xE3\x83\xAD\xE3\x82\xB0"},                      // a relative text matches no level
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldFolderBytes(QString::fromUtf8(c.field), shown), c.bytes) << c.field;
  EXPECT_EQ(FieldFolderBytes(QStringLiteral("/d/表"), ""), "/d/\xE8\xA1\xA8");  // nothing shown yet
}

struct GroupCase {
  const char* what;
  Strings reply;
  std::string stored;
  Strings entries;
  int selected;
};

class GroupListTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupListTest, Arranged) {
  const auto& c = GetParam();
  GroupChoice got = ArrangeGroupList(c.reply, c.stored);
  EXPECT_EQ(got.entries, c.entries) << c.what;
  EXPECT_EQ(got.selected, c.selected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupListTest,
    ::testing::Values(
        GroupCase{"empty reply", {}, "", {"VELKO RODA32"}, 0},
        GroupCase{"sorted without case, own group added last",
                  {"zeta", "Alpha", "beta"},
                  "",
                  {"Alpha", "beta", "zeta", "VELKO RODA32"},
                  3},
        GroupCase{"VELKO SOFT moves last, then VELKO RODA32 after it",
                  {"VELKO SOFT", "Zoo", "Accessories"},
                  "",
                  {"Accessories", "Zoo", "VELKO SOFT", "VELKO RODA32"},
                  3},
        GroupCase{"an existing VELKO RODA32 (any case) is replaced by the one last entry",
                  {"velko roda32", "Games"},
                  "",
                  {"Games", "VELKO RODA32"},
                  1},
        GroupCase{
            "stored group selected, any case", {"Games", "Tools"}, "tools", {"Games", "Tools", "VELKO RODA32"}, 1},
        GroupCase{"stored group unknown to Program Manager", {"Games"}, "Gone", {"Games", "VELKO RODA32"}, 1}));

// The program's two items start the program by its path, whatever blanks it holds, the uninstall
// item with "/uninstall"; both show the program's icon.
TEST(ProgramMenuItems, StartTheProgramByItsPath) {
  const std::string exe = "/h/My Apps/LOGVEN/LOGVEN";
  const platform::MenuItem program = ProgramMenuItem(exe, "ログベン");
  EXPECT_EQ(program.title, "ログベン");
  EXPECT_EQ(program.command, Strings{exe});
  const platform::MenuItem uninstall = UninstallMenuItem(exe, "ログベン");
  EXPECT_EQ(uninstall.title, "ログベン アンインスツール");
  EXPECT_EQ(uninstall.command, (Strings{exe, "/uninstall"}));
  for (const auto* item : {&program, &uninstall}) EXPECT_EQ(item->look.icon, kProgramIconName);
  EXPECT_EQ(uninstall.look.comment, "ログベンと、その設定・アイコンを削除します");
  EXPECT_EQ(program.look.comment, "ログファイルから、キーワードを含む発言だけを取り出します");
  EXPECT_EQ(MenuChangeError(platform::MenuChange::Done), "");
  EXPECT_EQ(MenuChangeError(platform::MenuChange::NoService), "DDE:オープンに失敗しました・・・");
  EXPECT_EQ(MenuChangeError(platform::MenuChange::Refused), "DDE:送信に失敗しました・・・");
}

// Only an absolute stored folder names an install; the separator is added once.
TEST(InstalledFolder, FromTheStoredValue) {
  EXPECT_EQ(InstalledFolder("/home/u/VuVIRU32/LOGVEN"), "/home/u/VuVIRU32/LOGVEN/");
  EXPECT_EQ(InstalledFolder("/home/u/VuVIRU32/LOGVEN/"), "/home/u/VuVIRU32/LOGVEN/");
  EXPECT_EQ(InstalledFolder("/"), "/");
  EXPECT_EQ(InstalledFolder(""), "");
  EXPECT_EQ(InstalledFolder("../../.."), "");
  EXPECT_EQ(InstalledFolder("VuVIRU32/LOGVEN"), "");
}

TEST(UninstallerCopy, StartsWithTheOneArgument) {
  EXPECT_EQ(DeleteFileStart("/d/VELKO RODA32/unin_velko000"),
            (platform::ProgramStart{"/d/VELKO RODA32/unin_velko000", {"/DeleteFile"}, {}}));
}

}  // namespace
