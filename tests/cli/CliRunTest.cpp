/*
 * Runs the built logven-cli as a child process on the sample logs and on files in a temporary
 * folder. Each test checks the exit status, standard error, the summary on standard output and the
 * result file, which repeats the summary in Shift-JIS before the posts, with CR LF line ends. Most
 * tests go through RunProgram. The interrupt test spawns the program itself so that it can hold
 * the run on a named pipe and send SIGINT at a known point. The settings-store check runs only
 * when LOGVEN_CLI_SETTINGS is defined.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "Fixtures.h"
#include "RunProgram.h"
#include "TempHome.h"

#ifdef LOGVEN_CLI_SETTINGS
#include "platform/SettingsStore.h"
#endif

namespace logven::testing {
namespace {

using Strings = std::vector<std::string>;

// Splits at every occurrence of end and drops the terminators: "a\nb\n" with "\n" gives {"a",
// "b"}, and start stops at 4, the text's size. Text after the last end is not returned and is
// reported by the expectation; empty text gives no lines.
Strings SplitLines(const std::string& text, const std::string& end) {
  Strings lines;
  std::size_t start = 0;
  for (std::size_t p = text.find(end); p != std::string::npos; p = text.find(end, start)) {
    lines.push_back(text.substr(start, p - start));
    start = p + end.size();
  }
  EXPECT_EQ(start, text.size()) << "text does not end with a line end";
  return lines;
}

const std::string kSamples = std::string(LOGVEN_SOURCE_DIR) + "/samples/";

class Cli : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir("cli"); }
  void InterruptWhileHeld(const char* threads);
  std::string dir_;
};

TEST_F(Cli, SearchPrintsTheSummaryAndWritesTheResultFile) {
  const std::string output = dir_ + "/LOGVEN$$.TXT";
  const auto run = RunProgram(CliPath(), {"search", "--keywords", "ログ,search", "--output", output,
                                          kSamples + "nifty.log", kSamples + "bm.log"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Strings summary = SplitLines(run.out, "\n");
  ASSERT_GE(summary.size(), 6u);
  EXPECT_EQ(summary.front(), "[START - NIFTY／OR検索：ログ,SEARCH]");
  EXPECT_EQ(summary[1], "[nifty.log]");
  EXPECT_EQ(summary[2], "00100/01240 VEL00100  ひろし     ログの保存方法");
  EXPECT_EQ(summary.back(), "[END - NIFTY／OR検索：ログ,SEARCH - 5]");

  // The file: header, blank, the same summary in Shift-JIS, blank, the posts; CR LF after every line.
  const Strings file = SplitLines(readFile(output), "\r\n");
  // Header, blank line, summary and blank line take summary.size() + 3 lines, so this bound
  // demands at least one line of posts after them.
  ASSERT_GT(file.size(), summary.size() + 3);
  // An rfind at position 0 looks only at the very start, so this is a starts-with test; the same
  // idiom appears below.
  EXPECT_EQ(file[0].rfind(Sj("ログベン V"), 0), 0u);
  EXPECT_EQ(file[1], "");
  for (std::size_t i = 0; i < summary.size(); ++i) EXPECT_EQ(file[2 + i], Sj(summary[i]));
  EXPECT_EQ(file[2 + summary.size()], "");
  EXPECT_EQ(file[3 + summary.size()], Sj(summary.front()));
  EXPECT_EQ(file[4 + summary.size()], Sj(summary[2]));
  EXPECT_EQ(file.back(), Sj(summary.back()));
}

// The last result searched as a log and replaced by the new one: it is read before it goes.
TEST_F(Cli, TheLastResultCanBeSearchedAndReplaced) {
  const std::string output = dir_ + "/LOGVEN$$.TXT";
  const auto first =
      RunProgram(CliPath(), {"search", "--keywords", "ログ", "--output", output, kSamples + "nifty.log"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The second run reads the previous result file as its only log and writes its new result to
  // that same path.
  const auto again = RunProgram(CliPath(), {"search", "--keywords", "ログ", "--output", output, output});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  const Strings summary = SplitLines(again.out, "\n");
  ASSERT_GE(summary.size(), 2u);
  EXPECT_EQ(summary[1], "[LOGVEN$$.TXT]");
  EXPECT_EQ(summary.back(), "[END - NIFTY／OR検索：ログ - 5]");  // the five posts of the first result
  EXPECT_NE(readFile(output).find(Sj("[/LOGVEN$$.TXT - 5]")), std::string::npos);
}

// As the cases show, status 0 means posts were found and 1 means none were found. Status 2 means a
// refusal or an error. The err text is matched as a substring, so the empty text matches any
// standard error.
TEST_F(Cli, ExitStatusAndRefusals) {
  const std::string nifty = kSamples + "nifty.log";
  const struct {
    Strings args;
    int exitCode;
    std::string err;  // part of standard error
    bool silent;      // a refused request prints no summary
  } cases[] = {
      {{"search", "--keywords", "nothing-like-this", nifty}, 1, "", false},
      {{"search", nifty}, 2, "サーチする文字を入力して下さい", true},
      {{"search", "--keywords", ",,", nifty}, 2, "サーチする文字を入力して下さい", true},
      {{"search", "--keywords", "ログ"}, 2, "サーチ対象ファイルが選択されていません", true},
      {{"search", "--host", "NiftyTree", nifty}, 2, "検索番号を入力して下さい（RNo,番号）", true},
      {{"search", "--host", "6", "--separator", ";", "--keywords", ";;", nifty},
       2,
       "検索番号を入力して下さい（RNo;番号）",
       true},
      {{"search", "--host", "5", "--keywords", "4,100", nifty}, 1, "検索番号が存在しませんでした（RNo,番号）", true},
      {{"search", "--keywords", "ログ😀", nifty}, 2, "😀", true},
      {{"search", "--host", "9", nifty}, 2, "unknown layout", true},
      {{"search", "--keywords", "x", "--output", "/nonexistent-folder/x.txt", nifty},
       2,
       "/nonexistent-folder/x.txt: ファイルまたはフォルダーが見つかりません（",
       false},
      {{"search", "--host", "niftytitles", nifty}, 0, "", false},
  };
  for (const auto& c : cases) {
    const auto run = RunProgram(CliPath(), c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << " " << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out.empty(), c.silent) << c.args.back();
  }
}

// A request refused with status 1 must leave no result file behind.
TEST_F(Cli, RefusedRequestWritesNoFile) {
  const std::string output = dir_ + "/r.txt";
  const auto run =
      RunProgram(CliPath(), {"search", "--host", "5", "--keywords", "999", "--output", output, kSamples + "nifty.log"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(output));
}

// A missing second file does not stop the run: an "[Error]" line comes second to last and the
// status becomes 2.
TEST_F(Cli, UnreadableFileGivesTheErrorLineAndStatusTwo) {
  const std::string output = dir_ + "/r.txt";
  const auto run = RunProgram(
      CliPath(), {"search", "--keywords", "ログ", "--output", output, kSamples + "nifty.log", dir_ + "/missing.log"});
  EXPECT_EQ(run.exitCode, 2);
  const Strings summary = SplitLines(run.out, "\n");
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[summary.size() - 2], "[Error]");
  EXPECT_TRUE(std::filesystem::exists(output));  // the result file is still written
}

// An interrupt makes the run's stop request: the file being read is finished and counted, the break
// line follows, the files after it are not read into the result. The first file is a named pipe that
// holds the run there until the interrupt has come.
// With one thread the run itself waits in the pipe's open when the interrupt comes.
TEST_F(Cli, InterruptBreaksAtTheNextFileBoundary) {
  // Each pass needs its own pipe name, because the mkfifo call fails on a name that already exists
  // in dir_.
  for (const char* threads : {"1", "2"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    InterruptWhileHeld(threads);
  }
}

// Spawns the run with standard output sent to summary.txt and waits until the run opens the pipe.
// It then interrupts the run, feeds the pipe a sample log, and checks that the summary stops after
// that file with a break line.
void Cli::InterruptWhileHeld(const char* threads) {
  const std::string held = dir_ + "/held" + threads + ".log";
  ASSERT_EQ(::mkfifo(held.c_str(), 0600), 0);
  const std::string output = dir_ + "/r.txt", summary = dir_ + "/summary.txt";
  const std::string program = CliPath();
  std::vector<std::string> args{program, "search",   "--keywords", "search", "--threads",
                                "2",     "--output", output,       held,     kSamples + "nifty.log"};
  // argv points into the strings of args, which must outlive the posix_spawn call; a null pointer
  // ends the list, as exec requires.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, summary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  int writer = -1;  // opens once the run has the pipe open for reading
  // Opening a FIFO for writing with O_NONBLOCK fails while no reader has it open, so each failure
  // means the run has not reached the pipe yet. Six thousand tries 10 ms apart allow about a
  // minute.
  for (int tries = 0; writer < 0 && tries < 6000; ++tries) {
    writer = ::open(held.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(writer, 0) << "the run never opened the first file";
  ::kill(pid, SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the handler has run before the bytes come
  const std::string bytes = readFile(kSamples + "nifty.log");
  ::fcntl(writer, F_SETFL, 0);
  ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(writer);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The run must catch the interrupt rather than be ended by it.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);  // posts were reported
  const Strings lines = SplitLines(readFile(summary), "\n");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], "[held" + std::string(threads) + ".log]");
  // The held file is finished and closed with its count before the break line and the final end
  // line.
  EXPECT_EQ(lines[lines.size() - 3], "[/held" + std::string(threads) + ".log - 2]");
  EXPECT_EQ(lines[lines.size() - 2], "[BREAK]");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[nifty.log]"), 0);
  EXPECT_TRUE(std::filesystem::exists(output));
}

TEST_F(Cli, ThreadTreeOnTheSample) {
  const auto run = RunProgram(CliPath(), {"search", "--host", "NiftyChildTree", "--separator", ";", "--keywords",
                                          "3;101", kSamples + "nifty.log"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const Strings summary = SplitLines(run.out, "\n");
  ASSERT_EQ(summary.size(), 10u);  // start, file, three posts of two lines, file end, end
  EXPECT_EQ(summary.front(), "[START - RNo3 - 子のみﾂﾘｰ検索／検索番号：00101]");
  EXPECT_EQ(summary.back(), "[END - RNo3 - 子のみﾂﾘｰ検索／検索番号：00101 - 3]");
}

TEST_F(Cli, HelpAndVersion) {
  const auto help = RunProgram(CliPath(), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("logven-cli search [--host LAYOUT]"), std::string::npos);
  const auto version = RunProgram(CliPath(), {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("logven-cli ", 0), 0u);
  // Calling with no arguments is a usage error: status 2 and the usage text on standard error.
  const auto bad = RunProgram(CliPath(), {});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("Usage"), std::string::npos);
}

// With no stored version, the result file's header shows "V?.?". After "11" is written to the
// settings store for the current user, the header shows "V1.1".
TEST_F(Cli, VersionLabelComesFromTheSettingsStore) {
  const std::string output = dir_ + "/r.txt";
  const Strings args{"search", "--host", "other", "--keywords", "ログ", "--output", output, kSamples + "other.log"};
  ASSERT_EQ(RunProgram(CliPath(), args).exitCode, 0);
  EXPECT_EQ(readFile(output).rfind(Sj("ログベン V?.? by VELKO　"), 0), 0u);
#ifdef LOGVEN_CLI_SETTINGS
  ASSERT_TRUE(platform::settingsStore().writeValue(platform::RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN",
                                                   "Version", "11"));
  ASSERT_EQ(RunProgram(CliPath(), args).exitCode, 0);
  EXPECT_EQ(readFile(output).rfind(Sj("ログベン V1.1 by VELKO　"), 0), 0u);
#endif
}

}  // namespace
}  // namespace logven::testing
