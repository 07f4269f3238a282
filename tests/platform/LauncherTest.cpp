/*
 * Tests that a program start is checked before anything runs, that each failure comes back as its
 * own LaunchResult, and that a started program runs detached, with its arguments passed through
 * untouched and in the requested folder. They also check that help requests go through whatever
 * Launcher is installed. Started programs are never waited on; each one writes a file that the
 * test polls for. The fixture clears the installed launcher after each test, so a recording
 * launcher from one test does not reach the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "TempHome.h"
#include "platform/Launcher.h"
#include "platform/SystemFolders.h"

namespace logven::platform {
namespace {

namespace fs = std::filesystem;
using testing::makeTempDir;
using testing::readFile;
using testing::writeFile;
using Args = std::vector<std::string>;

// Adds the interpreter line and sets mode 0755, so the script can be started directly by its path.
void writeScript(const std::string& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

// Polls every 20 ms and gives up after 10000 ms. A program that never writes its file therefore
// fails the assertion instead of hanging the test.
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
  // RecordingLauncher holds a pointer to a vector local to its test. Clearing the launcher here
  // keeps it from being used after that vector is gone.
  void TearDown() override { setLauncher(nullptr); }
};

TEST_F(Launching, FailuresAreNamed) {
  std::string plainFile = makeTempDir("plain") + "/data.txt";
  writeFile(plainFile, "not a program");
  const struct {
    std::string program;
    LaunchResult result;
  } cases[] = {
      {"", LaunchResult::NoProgram},
      {"/no/such/program", LaunchResult::NotFound},
      {"no-such-program-on-the-path", LaunchResult::NotFound},
      {plainFile, LaunchResult::NotExecutable},
      {"/tmp", LaunchResult::NotExecutable},
  };
  // planLaunch must report the failure without starting anything, and startProgram must return the
  // same result. "/tmp" shows that a folder counts as NotExecutable.
  for (const auto& c : cases) {
    EXPECT_EQ(planLaunch({c.program, {"arg"}, {}}).failure, c.result) << c.program;
    EXPECT_EQ(startProgram({c.program, {"arg"}, {}}), c.result) << c.program;
  }
  // Marked executable but no program the host can start: the start itself fails, and says so.
  std::string notAProgram = makeTempDir("bad") + "/garbage";
  writeFile(notAProgram, std::string("\x01\x02 not a program\n"));
  ::chmod(notAProgram.c_str(), 0755);
  // Planning looks only at the file and its mode and finds nothing wrong. Only the start itself
  // can tell that the bytes are no program, and it reports Refused.
  EXPECT_EQ(planLaunch({notAProgram, {}, {}}).failure, std::nullopt);
  EXPECT_EQ(startProgram({notAProgram, {}, {}}), LaunchResult::Refused);
  // A bare name is looked up in PATH.
  LaunchPlan sh = planLaunch({"sh", {"-c", "true"}, {}});
  EXPECT_EQ(sh.failure, std::nullopt);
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
  // The arguments hold a blank, "$", ";", backticks and a quote. The script writes each one on its
  // own line, so any shell expansion or splitting would show in the file.
  EXPECT_EQ(startProgram({script, {"a b", "$HOME", ";", "`x`", "q\"uote"}, {}}), LaunchResult::Started);
  ASSERT_TRUE(waitForFile(script + ".args"));
  // The arguments file exists but the done file does not: the script is still blocked waiting for
  // the go file, yet startProgram has already returned.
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
  // The tool writes to a .part file and then renames it, so waitForFile never sees a half-written
  // marker.
  writeScript(work + "/tool", "pwd > \"$1.part\" && mv \"$1.part\" \"$1\"\n");
  const std::string marker = makeTempDir("marks") + "/cwd";
  // "./tool" exists only in the work folder, so this start succeeds only if the working folder
  // applies when the relative path is resolved.
  EXPECT_EQ(startProgram({"./tool", {marker}, work}), LaunchResult::Started);
  ASSERT_TRUE(waitForFile(marker));
  EXPECT_EQ(readFile(marker), fs::canonical(work).string() + "\n");
  EXPECT_EQ(currentFolder(), fs::canonical(here).string());

  const std::string missing = work + "/missing";
  EXPECT_EQ(startProgram({"sh", {"-c", "pwd > '" + marker + ".2'"}, missing}), LaunchResult::NoFolder);
  // The 300 ms pause gives any shell that was wrongly started time to write its marker, so the
  // missing file shows that nothing ran.
  QThread::msleep(300);
  EXPECT_FALSE(fs::exists(marker + ".2"));
  EXPECT_EQ(currentFolder(), fs::canonical(here).string());
}

// Stores each start in the test's vector and returns NotFound. The test can then check that
// WinHelp passes the launcher's result back.
class RecordingLauncher : public Launcher {
 public:
  std::vector<ProgramStart>* starts;
  explicit RecordingLauncher(std::vector<ProgramStart>* into) : starts(into) {}
  LaunchResult start(const ProgramStart& what) override {
    starts->push_back(what);
    return LaunchResult::NotFound;
  }
};

TEST_F(Launching, HelpRequestsGoThroughTheLauncher) {
  std::vector<ProgramStart> starts;
  setLauncher(std::make_unique<RecordingLauncher>(&starts));
  // Contents sends only the file. Index adds "--index" and HelpOnHelp adds "--help-on-help". A
  // path with a blank stays one argument.
  EXPECT_EQ(WinHelp("/opt/LOGVEN/LOGVEN.HLP", HelpRequest::Contents), LaunchResult::NotFound);
  WinHelp("/opt/my logs/LOGVEN.HLP", HelpRequest::Index);
  WinHelp("/opt/LOGVEN/LOGVEN.HLP", HelpRequest::HelpOnHelp);
  const std::string help = helperProgram(kHelpProgram);
  EXPECT_EQ(starts, (std::vector<ProgramStart>{{help, {"/opt/LOGVEN/LOGVEN.HLP"}, {}},
                                               {help, {"--index", "/opt/my logs/LOGVEN.HLP"}, {}},
                                               {help, {"--help-on-help", "/opt/LOGVEN/LOGVEN.HLP"}, {}}}));
}

}  // namespace
}  // namespace logven::platform
