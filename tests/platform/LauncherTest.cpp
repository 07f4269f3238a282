#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "TempHome.h"
#include "platform/FileSettingsStore.h"
#include "platform/Launcher.h"
#include "platform/SystemFolders.h"

namespace logven::platform {
namespace {

namespace fs = std::filesystem;
using testing::makeTempDir;
using testing::readFile;
using testing::writeFile;
using Args = std::vector<std::string>;

void writeScript(const std::string& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

bool waitForFile(const std::string& path) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000) {
    if (fs::exists(path)) return true;
    QThread::msleep(20);
  }
  return false;
}

class Launching : public ::testing::Test {
 protected:
  void SetUp() override {
    setSettingsStore(std::make_unique<FileSettingsStore>(makeTempDir("store")));
    writeScript(helpers + "/logven-notepad", "exit 0\n");
    writeScript(helpers + "/logven-help", "exit 0\n");
  }
  void TearDown() override {
    setSettingsStore(nullptr);
    setLauncher(nullptr);
  }
  std::string helpers = makeTempDir("helpers");
};

TEST_F(Launching, WindowsProgramNamesMapToTheHelpers) {
  const struct {
    const char* line;
    const char* program;  // below the helper folder
    Args args;
  } cases[] = {
      {"notepad.exe \"/logs/a b/LOGVEN$$.TXT\" ", "logven-notepad", {"/logs/a b/LOGVEN$$.TXT"}},
      {"NOTEPAD.EXE x", "logven-notepad", {"x"}},
      {"notepad y", "logven-notepad", {"y"}},
      {"winhlp32.exe /opt/LOGVEN/LOGVEN.HLP", "logven-help", {"/opt/LOGVEN/LOGVEN.HLP"}},
      {"WinHlp32.exe --index \"/a b/LOGVEN.HLP\"", "logven-help", {"--index", "/a b/LOGVEN.HLP"}},
  };
  for (const auto& c : cases) {
    LaunchPlan plan = planLaunch(c.line, helpers);
    EXPECT_EQ(plan.failure, 0u) << c.line;
    EXPECT_EQ(plan.program, helpers + "/" + c.program) << c.line;
    EXPECT_EQ(plan.arguments, c.args) << c.line;
  }
}

TEST_F(Launching, HelpFileWithBlanksNeedsNoQuotes) {
  const std::string help = makeTempDir("my help") + "/LOGVEN  manual.HLP";
  writeFile(help, "<html></html>");
  LaunchPlan plan = planLaunch("winhlp32.exe " + help, helpers);
  EXPECT_EQ(plan.arguments, Args{help});
  // Words that name no file stay apart.
  EXPECT_EQ(planLaunch("winhlp32.exe --index /nowhere/x.HLP", helpers).arguments, (Args{"--index", "/nowhere/x.HLP"}));
}

TEST_F(Launching, EditorSettingNamesAnotherCommand) {
  std::string editor = makeTempDir("editor") + "/my editor";
  writeScript(editor, "exit 0\n");
  ASSERT_TRUE(settingsStore().writeValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Editor",
                                         "\"" + editor + "\" --new-window"));
  LaunchPlan plan = planLaunch("notepad.exe \"/x/LOGVEN$$.TXT\" ", helpers);
  EXPECT_EQ(plan.failure, 0u);
  EXPECT_EQ(plan.program, editor);
  EXPECT_EQ(plan.arguments, (Args{"--new-window", "/x/LOGVEN$$.TXT"}));
  // The help viewer is not affected.
  EXPECT_EQ(planLaunch("winhlp32.exe h", helpers).program, helpers + "/logven-help");
}

TEST_F(Launching, FailuresAreBelow32) {
  std::string plainFile = makeTempDir("plain") + "/data.txt";
  writeFile(plainFile, "not a program");
  std::string emptyHelpers = makeTempDir("none");
  const struct {
    std::string line;
    std::string helperFolder;
    unsigned code;
  } cases[] = {
      {"", helpers, kLaunchNoProgram},
      {"  ", helpers, kLaunchNoProgram},
      {"\"\" x", helpers, kLaunchNoProgram},
      {"/no/such/program arg", helpers, kLaunchNotFound},
      {"no-such-program-on-the-path", helpers, kLaunchNotFound},
      {"notepad.exe x", emptyHelpers, kLaunchNotFound},
      {"\"" + plainFile + "\"", helpers, kLaunchNotExecutable},
      {"/tmp", helpers, kLaunchNotExecutable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(planLaunch(c.line, c.helperFolder).failure, c.code) << c.line;
    if (c.helperFolder == helpers) {
      unsigned result = WinExec(c.line);
      EXPECT_LT(result, 32u) << c.line;
    }
  }
  // Marked executable but no program the host can start: the start itself fails, and says so.
  std::string notAProgram = makeTempDir("bad") + "/garbage";
  writeFile(notAProgram, std::string("\x01\x02 not a program\n"));
  ::chmod(notAProgram.c_str(), 0755);
  EXPECT_EQ(planLaunch(notAProgram, helpers).failure, 0u);
  EXPECT_EQ(WinExec(notAProgram), kLaunchRefused);
  // A bare name is looked up in PATH.
  LaunchPlan sh = planLaunch("sh -c true", helpers);
  EXPECT_EQ(sh.failure, 0u);
  EXPECT_EQ(fs::path(sh.program).filename(), "sh");
  EXPECT_TRUE(fs::path(sh.program).is_absolute());
  EXPECT_EQ(sh.arguments, (Args{"-c", "true"}));
}

// A real program starts detached, in the current folder, with its arguments as given, and the
// launcher does not wait for it: the program waits for a file that the test makes only after the
// launcher has returned.
TEST_F(Launching, StartsDetachedWithoutAShell) {
  std::string dir = makeTempDir("run");
  std::string script = dir + "/show args";
  writeScript(script,
              "pwd > \"$0.cwd\"\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
              "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n"
              "touch \"$0.done\"\n");
  std::string work = makeTempDir("work");
  ASSERT_TRUE(setCurrentFolder(work));
  unsigned result = WinExec("\"" + script + "\" \"a b\" $HOME ; `x` \"q\\\"uote\"");
  EXPECT_GE(result, 32u);
  ASSERT_TRUE(waitForFile(script + ".args"));
  EXPECT_FALSE(fs::exists(script + ".done"));
  writeFile(script + ".go", "");
  ASSERT_TRUE(waitForFile(script + ".done"));
  EXPECT_EQ(readFile(script + ".args"), "a b\n$HOME\n;\n`x`\nq\"uote\n");  // nothing expanded
  EXPECT_EQ(readFile(script + ".cwd"), fs::canonical(work).string() + "\n");
}

// Given a working folder, the program runs there and this process stays where it is; a relative
// program path is read from that folder. A missing folder starts nothing.
TEST_F(Launching, RunsTheProgramInTheWorkingFolderWithoutMovingThisProcess) {
  const std::string here = makeTempDir("here");
  ASSERT_TRUE(setCurrentFolder(here));
  const std::string work = makeTempDir("work folder");
  writeScript(work + "/tool", "pwd > \"$1.part\" && mv \"$1.part\" \"$1\"\n");
  const std::string marker = makeTempDir("marks") + "/cwd";
  EXPECT_GE(WinExec("./tool \"" + marker + "\"", work), 32u);
  ASSERT_TRUE(waitForFile(marker));
  EXPECT_EQ(readFile(marker), fs::canonical(work).string() + "\n");
  EXPECT_EQ(currentFolder(), fs::canonical(here).string());

  const std::string missing = work + "/missing";
  EXPECT_EQ(WinExec("sh -c \"pwd > '" + marker + ".2'\"", missing), kLaunchNoFolder);
  QThread::msleep(300);
  EXPECT_FALSE(fs::exists(marker + ".2"));
  EXPECT_EQ(currentFolder(), fs::canonical(here).string());
}

class RecordingLauncher : public Launcher {
 public:
  std::vector<std::string>* lines;
  explicit RecordingLauncher(std::vector<std::string>* into) : lines(into) {}
  unsigned launch(const std::string& line, const std::string&) override {
    lines->push_back(line);
    return 42;
  }
};

TEST_F(Launching, HelpCommandsGoThroughTheLauncher) {
  std::vector<std::string> lines;
  setLauncher(std::make_unique<RecordingLauncher>(&lines));
  EXPECT_EQ(WinHelp("/opt/LOGVEN/LOGVEN.HLP", kHelpContents), 42u);
  WinHelp("/opt/my logs/LOGVEN.HLP", kHelpPartialKey);
  WinHelp("/opt/LOGVEN/LOGVEN.HLP", kHelpHelpOnHelp);
  EXPECT_EQ(lines, (std::vector<std::string>{"winhlp32.exe /opt/LOGVEN/LOGVEN.HLP",
                                             "winhlp32.exe --index \"/opt/my logs/LOGVEN.HLP\"",
                                             "winhlp32.exe --help-on-help /opt/LOGVEN/LOGVEN.HLP"}));
}

}  // namespace
}  // namespace logven::platform
