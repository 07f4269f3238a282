/*
 * Checks the command lines built for the editor and the help viewer: split back with the Windows
 * rules, each must give the path back as one argument. It also checks help files detected by
 * extension, the folder of a path, and where shortcuts go with and without a group.
 */
#include <gtest/gtest.h>

#include "mainwin/MainWindowSettings.h"
#include "mainwin/ViewerCommands.h"
#include "platform/CommandLine.h"

using namespace logven::mainwin;

TEST(ViewerCommandsTest, CommandLinesQuoteThePathSoItSplitsBackWhole) {
  // The editor line ends with a space after the quoted path, while the help line does not.
  EXPECT_EQ(EditorCommandLine("/logs/LOGVEN$$.TXT"), "notepad.exe \"/logs/LOGVEN$$.TXT\" ");
  EXPECT_EQ(HelpViewerCommandLine("/app/LOGVEN.HLP"), "winhlp32.exe \"/app/LOGVEN.HLP\"");
  // Blanks, embedded quotes, a trailing backslash and Japanese text each have to survive quoting
  // and splitting.
  for (const std::string path : {"/a b/c d.log", "/x/say \"hi\".log", "/x/back\\slash\\", "/x/ログ 表.TXT"}) {
    const auto editor = logven::platform::splitWindowsCommandLine(EditorCommandLine(path));
    ASSERT_EQ(editor.size(), 2u) << path;
    EXPECT_EQ(editor[0], "notepad.exe");
    EXPECT_EQ(editor[1], path);
    const auto help = logven::platform::splitWindowsCommandLine(HelpViewerCommandLine(path));
    ASSERT_EQ(help.size(), 2u) << path;
    EXPECT_EQ(help[1], path);
  }
}

TEST(ViewerCommandsTest, HelpFilesByExtensionInAnyCase) {
  const std::pair<const char*, bool> cases[] = {{"/d/MANUAL.hlp", true}, {"/d/m.HLP", true},  {"/d/README.TXT", false},
                                                {"/d/DATA.LOG", false},  {"/d/NOEXT", false}, {"/d.hlp/x", false}};
  // Only the last path component's extension counts, so "/d.hlp/x" is not a help file.
  for (const auto& [path, help] : cases) EXPECT_EQ(OpensInHelpViewer(path), help) << path;
  EXPECT_EQ(FolderOf("/app/LOGVEN$$.TXT"), "/app");
  // A file at the root has "/" as its folder, not an empty string.
  EXPECT_EQ(FolderOf("/LOGVEN$$.TXT"), "/");
}

TEST(ViewerCommandsTest, ShortcutPathsWithAndWithoutAGroup) {
  const ShortcutPaths p = BuildShortcutPaths("/p", "/d/", "/s", "G1", "ログベン");
  EXPECT_EQ(p.group, "/p/G1/ログベン.desktop");
  EXPECT_EQ(p.desktop, "/d/ログベン.desktop");
  EXPECT_EQ(p.startup, "/s/ログベン.desktop");
  EXPECT_EQ(BuildShortcutPaths("/p", "/d", "/s", "", "ログベン").group, "/p/ログベン.desktop");
  // A group that is absolute, uses "." or "..", or holds a slash yields an empty group path rather
  // than one outside the programs folder.
  for (const char* outside : {"..", "../etc", "a/b", "/etc", "."})
    EXPECT_EQ(BuildShortcutPaths("/p", "/d", "/s", outside, "T").group, "") << outside;
}
