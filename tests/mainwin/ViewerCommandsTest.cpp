#include <gtest/gtest.h>

#include "mainwin/MainWindowSettings.h"
#include "mainwin/ViewerCommands.h"
#include "platform/CommandLine.h"

using namespace logven::mainwin;

TEST(ViewerCommandsTest, CommandLinesQuoteThePathSoItSplitsBackWhole) {
  EXPECT_EQ(EditorCommandLine("/logs/LOGVEN$$.TXT"), "notepad.exe \"/logs/LOGVEN$$.TXT\" ");
  EXPECT_EQ(HelpViewerCommandLine("/app/LOGVEN.HLP"), "winhlp32.exe \"/app/LOGVEN.HLP\"");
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
  for (const auto& [path, help] : cases) EXPECT_EQ(OpensInHelpViewer(path), help) << path;
  EXPECT_EQ(FolderOf("/app/LOGVEN$$.TXT"), "/app");
  EXPECT_EQ(FolderOf("/LOGVEN$$.TXT"), "/");
}

TEST(ViewerCommandsTest, ShortcutPathsWithAndWithoutAGroup) {
  const ShortcutPaths p = BuildShortcutPaths("/p", "/d/", "/s", "G1", "ログベン");
  EXPECT_EQ(p.group, "/p/G1/ログベン.desktop");
  EXPECT_EQ(p.desktop, "/d/ログベン.desktop");
  EXPECT_EQ(p.startup, "/s/ログベン.desktop");
  EXPECT_EQ(BuildShortcutPaths("/p", "/d", "/s", "", "ログベン").group, "/p/ログベン.desktop");
  for (const char* outside : {"..", "../etc", "a/b", "/etc", "."})
    EXPECT_EQ(BuildShortcutPaths("/p", "/d", "/s", outside, "T").group, "") << outside;
}

TEST(ViewerCommandsTest, TheDisplaysOptionsComeBackWholeWhateverBytesTheKeywordsHold) {
  const logven::platform::ViewerHints hints{
      {"A,B", "say \"hi\"", std::string("\x83\x5C\\", 3), std::string("nul\0x", 5), "\x8C\x9F\x8D\xF5"}, 123456789012};
  for (const std::string path : {"/logs/LOGVEN$$.TXT", "/a b/--at=5.txt", "/x/back\\slash\\"}) {
    std::vector<std::string> args = logven::platform::splitWindowsCommandLine(EditorCommandLine(path, hints));
    ASSERT_EQ(args.front(), "notepad.exe");
    args.erase(args.begin());
    std::string error;
    EXPECT_EQ(logven::platform::takeViewerHints(args, &error), hints) << path;
    EXPECT_EQ(error, "");
    EXPECT_EQ(args, std::vector<std::string>{path});
  }
  // Without hints the line is the plain one.
  EXPECT_EQ(EditorCommandLine("/r.TXT", {}), EditorCommandLine("/r.TXT"));
}

TEST(ViewerCommandsTest, OptionsEndAtTheFirstOtherArgumentOrAtTwoDashes) {
  using Args = std::vector<std::string>;
  std::string error;
  Args args{"--at=7", "--", "--at=8"};
  EXPECT_EQ(logven::platform::takeViewerHints(args, &error).at, 7);
  EXPECT_EQ(args, Args{"--at=8"});
  args = {"file.txt", "--at=8"};
  EXPECT_FALSE(logven::platform::takeViewerHints(args, &error).at.has_value());
  EXPECT_EQ(args, (Args{"file.txt", "--at=8"}));
  args = {"--at=-1", "--keywords=4G", "x"};
  const auto hints = logven::platform::takeViewerHints(args, &error);
  EXPECT_FALSE(hints.at.has_value());
  EXPECT_TRUE(hints.keywords.empty());
  EXPECT_NE(error, "");
  EXPECT_EQ(args, Args{"x"});
}
