/*
 * Checks how a path and the editor setting become a ProgramStart of program, arguments and working
 * folder, and that display hints encoded as leading options come back whole through
 * takeViewerHints. The path always goes last as one argument, run in its own folder, and the hint
 * options reach only the program's own display. The help-file, folder and shortcut-path helpers
 * are checked at their edges.
 */
#include <gtest/gtest.h>

#include "mainwin/MainWindowSettings.h"
#include "mainwin/ViewerCommands.h"

using namespace logven::mainwin;

TEST(ViewerCommandsTest, ThePathIsOneArgumentWhateverTheEditor) {
  using logven::platform::helperProgram;
  using logven::platform::kEditorProgram;
  using logven::platform::ProgramStart;
  using Args = std::vector<std::string>;
  const std::string ownDisplay = helperProgram(kEditorProgram);
  // The setting splits like a command line: double quotes group words, a backslash before a quote
  // inside quotes gives a quote, a backslash elsewhere stays, and an empty quoted program falls
  // back to the own display with its arguments dropped.
  const struct {
    const char* editor;  // the settings value "Editor"
    std::string program;
    Args arguments;  // before the path
  } editors[] = {
      {"", ownDisplay, {}},
      {"   ", ownDisplay, {}},
      {"\"\" x", ownDisplay, {}},  // names no program
      {"gedit", "gedit", {}},
      {"\"/opt/my editor/ed\" --new-window", "/opt/my editor/ed", {"--new-window"}},
      {R"(ed "a \"b\"" c\d)", "ed", {"a \"b\"", R"(c\d)"}},
  };
  for (const std::string path : {"/a b/c d.log", "/x/say \"hi\".log", "/x/back\\slash\\", "/x/ログ 表.TXT"}) {
    // The folder is all before the last slash: "/a b/c d.log" runs in "/a b".
    const std::string folder = path.substr(0, path.rfind('/'));
    for (const auto& e : editors) {
      Args args = e.arguments;
      args.push_back(path);
      EXPECT_EQ(EditorStart(e.editor, path), (ProgramStart{e.program, args, folder})) << e.editor << " " << path;
    }
    EXPECT_EQ(HelpViewerStart(path), (ProgramStart{helperProgram(logven::platform::kHelpProgram), {path}, folder}));
  }
}

TEST(ViewerCommandsTest, HelpFilesByExtensionInAnyCase) {
  // Only the last name's extension counts, in any case: "/d.hlp/x" has none.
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
  // Any group that is not one plain name gives an empty path.
  for (const char* outside : {"..", "../etc", "a/b", "/etc", "."})
    EXPECT_EQ(BuildShortcutPaths("/p", "/d", "/s", outside, "T").group, "") << outside;
}

TEST(ViewerCommandsTest, TheDisplaysOptionsComeBackWholeWhateverBytesTheKeywordsHold) {
  // The keywords hold commas, quotes, raw bytes and an embedded NUL, and the position needs more
  // than 32 bits, so the encoding must keep every byte and the full width.
  const logven::platform::ViewerHints hints{
      {"A,B", "say \"hi\"", std::string("\x83\x5C\\", 3), std::string("nul\0x", 5), "\x8C\x9F\x8D\xF5"}, 123456789012};
  for (const std::string path : {"/logs/LOGVEN$$.TXT", "/a b/--at=5.txt", "/x/back\\slash\\"}) {
    std::vector<std::string> args = EditorStart("", path, hints).arguments;
    std::string error;
    // The options are taken off the front and the path is left alone, even one whose last name
    // looks like an option.
    EXPECT_EQ(logven::platform::takeViewerHints(args, &error), hints) << path;
    EXPECT_EQ(error, "");
    EXPECT_EQ(args, std::vector<std::string>{path});
    // Another editor knows nothing of the display's options: it gets the path alone.
    EXPECT_EQ(EditorStart("gedit", path, hints).arguments, std::vector<std::string>{path});
  }
  // Without hints the start is the plain one.
  EXPECT_EQ(EditorStart("", "/r.TXT", {}), EditorStart("", "/r.TXT"));
}

TEST(ViewerCommandsTest, ARegisteredLogOpensAsTheSearchReadsItInTheProgramsOwnDisplayOnly) {
  EXPECT_EQ(LogEditorStart("", "/logs/A.ZIP").arguments, (std::vector<std::string>{"--log", "/logs/A.ZIP"}));
  EXPECT_EQ(LogEditorStart("gedit", "/logs/A.ZIP").arguments, std::vector<std::string>{"/logs/A.ZIP"});
  // A file of an archive at a post comes back whole; a member without --log means nothing.
  logven::platform::ViewerHints member({"\x8C\x9F"}, 77);
  member.log = true;
  member.member = 12;
  std::vector<std::string> args = EditorStart("", "/logs/A.ZIP", member).arguments;
  std::string error;
  EXPECT_EQ(logven::platform::takeViewerHints(args, &error), member);
  EXPECT_EQ(error, "");
  EXPECT_EQ(args, std::vector<std::string>{"/logs/A.ZIP"});
  member.log = false;
  // Without --log the member is dropped, so the start equals one with no member.
  EXPECT_EQ(EditorStart("", "/logs/A.ZIP", member), EditorStart("", "/logs/A.ZIP", {{"\x8C\x9F"}, 77}));
  args = {"--member=x", "--member=-2", "--log", "f"};
  // Bad member values fill the error and leave the member empty, yet --log is still read and every
  // option removed.
  const auto hints = logven::platform::takeViewerHints(args, &error);
  EXPECT_TRUE(hints.log);
  EXPECT_FALSE(hints.member.has_value());
  EXPECT_NE(error, "");
  EXPECT_EQ(args, std::vector<std::string>{"f"});
}

TEST(ViewerCommandsTest, OptionsEndAtTheFirstOtherArgumentOrAtTwoDashes) {
  using Args = std::vector<std::string>;
  std::string error;
  // Two dashes end the options and are removed; what follows stays as plain arguments.
  Args args{"--at=7", "--", "--at=8"};
  EXPECT_EQ(logven::platform::takeViewerHints(args, &error).at, 7);
  EXPECT_EQ(args, Args{"--at=8"});
  args = {"file.txt", "--at=8"};
  EXPECT_FALSE(logven::platform::takeViewerHints(args, &error).at.has_value());
  EXPECT_EQ(args, (Args{"file.txt", "--at=8"}));
  // A negative position and the keywords value 4G are refused: both stay unset and the error is
  // filled.
  args = {"--at=-1", "--keywords=4G", "x"};
  const auto hints = logven::platform::takeViewerHints(args, &error);
  EXPECT_FALSE(hints.at.has_value());
  EXPECT_TRUE(hints.keywords.empty());
  EXPECT_NE(error, "");
  EXPECT_EQ(args, Args{"x"});
}
