/*
 * Drives the main window's searches end to end: the refusals that come before any reading,
 * keyword, titles-only and thread searches that fill the result list, write the result file and
 * open it, and the passes that show selected files. SearchTest registers copies of the sample log
 * and selects them all. readyHeldFirst puts a file held by HeldLog first in the list, so a run
 * stops inside its first read. The tests that use it follow one order: start the run,
 * WaitForReader, act on the window, Release, then finishWork. Launches are recorded rather than
 * run, and message boxes are recorded by boxwatch.
 */
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <functional>

#include "HeldLog.h"
#include "WindowFixture.h"
#include "mainwin/ListFile.h"
#include "mainwin/ViewerCommands.h"
#include "shiftjis/ShiftJisQString.h"

using namespace logven;
using namespace logven::testing;

namespace {

// Shift JIS bytes for a UTF-8 literal, so the list lines, which are byte strings, can be compared
// directly.
std::string sjis(const char* utf8) {
  return shiftjis::EncodeShiftJis(QString::fromUtf8(utf8)).bytes;
}

class SearchTest : public WindowTest {
 protected:
  // Copies of the NIFTY sample log under the given names, registered and selected.
  MainWindowUnderTest& readyWith(std::initializer_list<const char*> names) {
    std::vector<std::string> paths;
    // The sample is read once and the same text is written under each name, so every copy yields
    // the same post count.
    const std::string log = sampleLog();
    for (const char* n : names) {
      paths.push_back(sandbox + "/" + n);
      writeFile(paths.back(), log);
    }
    mainwin::WriteListFile(appFile("LOGVE_M0.LST"), paths);
    store("SSN", "0");
    auto& w = ready();
    clickOn(w.ColorBtn_ALL);
    return w;
  }
  // The sample log under the name, held at its open (first in the list), then the other copies.
  MainWindowUnderTest& readyHeldFirst(HeldLog& held, const char* heldName, std::initializer_list<const char*> names) {
    // The held file is not written here; HeldLog has already made it. It goes first so the run's
    // first read is the one that blocks.
    std::vector<std::string> paths{sandbox + "/" + heldName};
    for (const char* n : names) {
      paths.push_back(sandbox + "/" + n);
      writeFile(paths.back(), sampleLog());
    }
    mainwin::WriteListFile(appFile("LOGVE_M0.LST"), paths);
    store("SSN", "0");
    auto& w = ready();
    clickOn(w.ColorBtn_ALL);
    // Checks that HeldLog really made its file, since a missing file would end the run with an
    // error instead of blocking.
    EXPECT_TRUE(held.made());
    return w;
  }
  static std::string sampleLog() { return readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log"); }
  std::string heldPath(const char* name) const { return sandbox + "/" + name; }
  // Reads whatever file is at the window's result path at the time of the call.
  std::string resultFile() { return readFile(window->resultFilePath()); }
  bool resultFileExists() { return QFileInfo::exists(QString::fromStdString(window->resultFilePath())); }
};

}  // namespace

TEST_F(SearchTest, RefusalsComeInOrderAndChangeNothing) {
  // Each case rebuilds the window with ready(), so one case's state does not reach the next.
  struct Case {
    const char* keyword;
    int files;      // registered files
    bool selected;  // all selected
    const char* message;
    int selectedAfter;  // rows selected after the refusal
  };
  // The cases run in order of precedence. An empty keyword is refused before the missing files
  // are, and missing files before a missing selection. ",,," holds only empty keywords, so it gets
  // the empty-keyword message even with files selected. In the third case one row is selected
  // after the refusal although the case selected none.
  const Case cases[] = {
      {"", 0, false, "サーチする文字を入力して下さい", 0},
      {"abc", 0, false, "サーチ対象ファイルが選択されていません", 0},
      {"abc", 2, false, "サーチするファイルを選択して下さい", 1},
      {",,,", 2, true, "サーチする文字を入力して下さい", 2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> paths;
    // The listed files are never created, because every refusal comes before anything is read.
    for (int i = 0; i < c.files; ++i) paths.push_back(sandbox + "/f" + std::to_string(i) + ".log");
    mainwin::WriteListFile(appFile("LOGVE_M0.LST"), paths);
    store("SSN", "0");
    auto& w = ready();
    // A leftover line lets the test see that a refusal neither empties nor refills the list.
    w.ResultLines->AppendLine("old line");
    w.ResultLines->Flush();
    if (c.selected) clickOn(w.ColorBtn_ALL);
    typeInto(w.Edit1, QString::fromUtf8(c.keyword));
    // Clears the boxes recorded while the window was built, so exactly the refusal's box is
    // counted.
    boxwatch::ClearRecordedBoxes();
    clickAndFinish(w, w.ColorBtn1);
    ASSERT_EQ(boxTexts().size(), 1u) << c.message;
    EXPECT_EQ(boxTexts()[0], u(c.message));
    EXPECT_EQ(boxwatch::RecordedBoxes()[0].operation, boxwatch::BoxOperation::ShowTimerMsg);
    EXPECT_EQ(static_cast<int>(selectedRows(w.ListBox1).size()), c.selectedAfter) << c.message;
    // Nothing changes: the list keeps its old line, no result file is written, the history gets no
    // entry and nothing is launched.
    EXPECT_EQ(resultLines(), std::vector<std::string>{"old line"});
    EXPECT_FALSE(resultFileExists());
    EXPECT_EQ(w.ComboBox_His->count(), 0);
    EXPECT_TRUE(launches->starts.empty());
  }
}

TEST_F(SearchTest, NoLayoutChosenIsRefused) {
  // The settings test maps "9" with 7 items to no choice, so the search has no layout to read
  // with.
  store("Host", "9");
  auto& w = readyWith({"a.log"});
  typeInto(w.Edit1, "abc");
  clickAndFinish(w, w.ColorBtn1);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("検索対象ホストを選択して下さい"));
  EXPECT_FALSE(resultFileExists());
}

TEST_F(SearchTest, KeywordSearchFillsTheListWritesTheFileAndOpensIt) {
  // The version is stored before the window is built; the header check below expects the text that
  // goes with it.
  store("Version", "11");
  auto& w = readyWith({"one.log", "two.log"});
  typeInto(w.Edit1, u("ログ"));
  clickAndFinish(w, w.ColorBtn1);
  const auto lines = resultLines();
  ASSERT_GE(lines.size(), 6u);
  // The start line names the layout, the OR method and the keyword, and the end line repeats it
  // followed by a count.
  EXPECT_EQ(lines.front(), sjis("[START - NIFTY／OR検索：ログ]"));
  EXPECT_EQ(lines[1], "[one.log]");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[two.log]"), lines.end());
  EXPECT_EQ(lines.back().rfind(sjis("[END - NIFTY／OR検索：ログ - "), 0), 0u);
  // The current row is left on the end line.
  EXPECT_EQ(w.ListBox_Title->currentIndex().row(), static_cast<int>(lines.size()) - 1);

  // The file: header, empty line, the list, empty line, the posts; CR LF after every line.
  const std::string file = resultFile();
  EXPECT_EQ(file.rfind(sjis("ログベン V1.1 by VELKO　"), 0), 0u);
  std::string list;
  for (const auto& l : lines) list += l + "\r\n";
  // The whole list, each line ending in CR LF, appears in the file between blank lines.
  EXPECT_NE(file.find("\r\n\r\n" + list + "\r\n"), std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n");

  ASSERT_EQ(launches->starts.size(), 1u);
  // The expected start is the display with the keyword option, no position, and the result path
  // last.
  std::vector<std::string> options = platform::viewerHintArguments({{sjis("ログ")}, std::nullopt});
  ASSERT_FALSE(options.empty());
  options.push_back(w.resultFilePath());
  EXPECT_EQ(launches->starts[0], displayStart(options));
  // The keyword is stored in its Shift JIS form in the history.
  EXPECT_EQ(w.HistoryEntries(), std::vector<std::string>{sjis("ログ")});
  EXPECT_FALSE(w.searchRunning());
}

TEST_F(SearchTest, TitlesSearchLeavesTheHistoryAlone) {
  // With this layout and an empty keyword box, the run lists titles only. No keyword is asked for
  // and none is put into the history.
  store("Host", "4");
  auto& w = readyWith({"one.log"});
  w.Edit1->clear();
  clickAndFinish(w, w.ColorBtn1);
  const auto lines = resultLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), sjis("[START - NIFﾀｲﾄﾙのみ]"));
  EXPECT_EQ(lines.back(), sjis("[END - NIFﾀｲﾄﾙのみ - 7]"));
  EXPECT_EQ(w.ComboBox_His->count(), 0);
  EXPECT_EQ(launches->starts.size(), 1u);
}

// The break stops the run at the next file boundary: the file being read is finished and counted,
// the next ones are not read into the result.
TEST_F(SearchTest, BreakStopsAtTheNextFileBoundary) {
  HeldLog held(heldPath("one.log"), sampleLog());
  auto& w = readyHeldFirst(held, "one.log", {"two.log", "three.log"});
  typeInto(w.Edit1, "search");
  clickOn(w.ColorBtn1);
  // Blocks until the run has opened the held file and is waiting on it, so the break lands in the
  // middle of the first file.
  ASSERT_TRUE(held.WaitForReader());
  clickOn(w.ColorBtn2);  // "中断" while the run reads the first file
  held.Release();
  // The release lets the first file finish; the break then takes effect before the second file is
  // read.
  ASSERT_TRUE(finishWork(w));
  const auto lines = resultLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 2], "[BREAK]");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[two.log]"), 0);
  const std::string& endOfFirst = lines[lines.size() - 3];
  ASSERT_EQ(endOfFirst.rfind("[/one.log - ", 0), 0u);
  // "[/one.log - " is 12 bytes long, so this keeps the count without the closing bracket. For
  // example, "[/one.log - 7]" gives "7".
  const std::string count = endOfFirst.substr(12, endOfFirst.size() - 13);
  EXPECT_NE(count, "0");
  // The total in the end line equals the first file's count, since only that file was read.
  EXPECT_EQ(lines.back(), sjis("[END - NIFTY／OR検索：SEARCH - ") + count + "]");
  EXPECT_TRUE(resultFileExists());
  // The keyword is stored upper-cased in the history.
  EXPECT_EQ(w.HistoryEntries(), std::vector<std::string>{"SEARCH"});  // a broken-off run still counts
  EXPECT_EQ(launches->starts.size(), 1u);

  // The break belonged to that run: the next one reads every file.
  clickOn(w.ColorBtn1);
  // The held file is read again in the second run, so the run has to be waited on and released
  // once more.
  ASSERT_TRUE(held.WaitForReader());
  held.Release();
  ASSERT_TRUE(finishWork(w));
  const auto again = resultLines();
  EXPECT_EQ(std::count(again.begin(), again.end(), "[BREAK]"), 0);
  // The copies are identical, so the last file's count must equal the count the first file gave.
  EXPECT_EQ(std::count(again.begin(), again.end(), "[/three.log - " + count + "]"), 1);
}

// A break clicked while nothing runs does not stop the next search.
TEST_F(SearchTest, BreakWhileIdleLeavesTheNextSearchAlone) {
  auto& w = readyWith({"one.log", "two.log"});
  typeInto(w.Edit1, "search");
  // A break while no run is going must leave nothing behind for the run that starts next.
  clickOn(w.ColorBtn2);
  clickAndFinish(w, w.ColorBtn1);
  const auto lines = resultLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[BREAK]"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[two.log]"), 1);
}

// A file that cannot be read ends the run with the error line and the end line, in the list and in
// the result file alike, and a message names the file and says why.
TEST_F(SearchTest, UnreadableFileEndsTheRunWithAnErrorLineAndAMessageSaysWhich) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"gone.log", [](const std::string& p) { QFile::remove(QString::fromStdString(p)); },
       "ファイルまたはフォルダーが見つかりません（"},
      {"folder.log",
       [](const std::string& p) {
         // The path is replaced with a folder of the same name, so the file exists but is not a
         // regular file.
         QFile::remove(QString::fromStdString(p));
         QDir().mkpath(QString::fromStdString(p));
       },
       "ファイルではなくフォルダーです（"},
  };
  for (const Case& c : cases) {
    auto& w = readyWith({"one.log", c.name, "three.log"});
    const std::string spoiled = sandbox + "/" + c.name;
    // Spoiling happens after readyWith, because readyWith writes every named file.
    c.spoil(spoiled);
    typeInto(w.Edit1, "search");
    boxwatch::ClearRecordedBoxes();
    clickAndFinish(w, w.ColorBtn1);
    const auto lines = resultLines();
    ASSERT_GE(lines.size(), 4u) << c.name;
    // The run ends with the error line and then the end line. The line just before them closes the
    // first file, which was finished.
    EXPECT_EQ(lines[lines.size() - 2], "[Error]");
    EXPECT_EQ(lines[lines.size() - 3].rfind("[/one.log - ", 0), 0u);  // the file before it finished
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[three.log]"), 0);
    // The spoiled file never gets an opening line, and nothing after it is read.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("[") + c.name + "]"), 0);
    std::string summary;
    for (const auto& l : lines) summary += l + "\r\n";
    EXPECT_NE(resultFile().find("\r\n\r\n" + summary + "\r\n"), std::string::npos) << "the file holds the list's lines";

    ASSERT_EQ(boxTexts().size(), 1u) << c.name;
    EXPECT_EQ(boxwatch::RecordedBoxes()[0].operation, boxwatch::BoxOperation::ShowMsg);
    // The message starts with the path, the fixed error text and the start of the reason. The
    // reason text between the brackets comes from the file system, so only its two ends are
    // checked.
    EXPECT_TRUE(boxTexts()[0].startsWith(QString::fromStdString(spoiled) + u("\nｴﾗｰ：このファイルを読めません。\n") +
                                         u(c.reason)))
        << boxTexts()[0].toStdString();
    EXPECT_TRUE(boxTexts()[0].endsWith(u("）\n検索はこのファイルで中止しました。")));
    // The failed run still records its keyword in the history.
    EXPECT_EQ(w.HistoryEntries(), std::vector<std::string>{"SEARCH"});
    // removeRecursively also takes away the folder from the second case. Resetting the window
    // makes readyWith build a fresh one for the next case.
    QDir(QString::fromStdString(spoiled)).removeRecursively();
    window.reset();
  }
}

// A line copied from the last search's list does not stay in the copy box once a new search
// empties the list.
TEST_F(SearchTest, NewSearchEmptiesTheCopyBox) {
  auto& w = readyWith({"one.log"});
  typeInto(w.Edit1, "search");
  clickAndFinish(w, w.ColorBtn1);
  ASSERT_GE(w.ResultLines->rowCount(), 3);
  const QModelIndex second = w.ResultLines->index(1);
  w.ListBox_Title->setCurrentIndex(second);
  // Emits the click signal directly, with the row already current, to stand for a user's click.
  emit w.ListBox_Title->clicked(second);
  ASSERT_EQ(w.Edit2->text(), second.data().toString());
  // Copying a row fills the copy box and shows its panel; the new search must undo both.
  ASSERT_FALSE(w.Panel_Edit->isHidden());

  typeInto(w.Edit1, "nothing-like-this");
  // The keyword matches nothing, so the new run empties the list and fills it with bracket lines
  // only.
  clickAndFinish(w, w.ColorBtn1);
  EXPECT_EQ(w.Edit2->text(), QString());
  EXPECT_TRUE(w.Panel_Edit->isHidden());
}

TEST_F(SearchTest, CloseDuringASearchStopsItAndSaves) {
  HeldLog held(heldPath("one.log"), sampleLog());
  auto& w = readyHeldFirst(held, "one.log", {"two.log"});
  typeInto(w.Edit1, "search");
  clickOn(w.ColorBtn1);
  ASSERT_TRUE(held.WaitForReader());
  // Close does not wait for the run: the list file and the placement are saved at once, before the
  // held file is released.
  w.close();
  // Saved at once, the run still under way.
  EXPECT_EQ(mainwin::ParseListText(readFile(appFile("LOGVE_M0.LST"))).size(), 2u);
  EXPECT_TRUE(stored("FP").has_value());
  held.Release();
  ASSERT_TRUE(finishWork(w));
  const auto lines = resultLines();
  ASSERT_GE(lines.size(), 2u);
  // Closing breaks the run like the break button does, and the result file is still written.
  EXPECT_EQ(lines[lines.size() - 2], "[BREAK]");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[two.log]"), 0);
  EXPECT_TRUE(resultFileExists());
}

// The window goes on taking events while a search runs; a second start meanwhile is refused.
TEST_F(SearchTest, SecondStartDuringARunIsRefused) {
  HeldLog held(heldPath("one.log"), sampleLog());
  auto& w = readyHeldFirst(held, "one.log", {"two.log"});
  typeInto(w.Edit1, "search");
  clickOn(w.ColorBtn1);
  ASSERT_TRUE(held.WaitForReader());
  EXPECT_TRUE(w.searchRunning());
  // The window keeps taking key presses while the run is blocked.
  typeInto(w.Edit1, "other");  // the keyword box still takes keys
  EXPECT_EQ(w.Edit1->text(), QStringLiteral("other"));
  // This second start comes while the first run is still blocked. Only one START line and one
  // launch result from both clicks.
  clickOn(w.ColorBtn1);
  held.Release();
  ASSERT_TRUE(finishWork(w));
  EXPECT_FALSE(w.searchRunning());
  const auto lines = resultLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("[START", 0) == 0; }),
            1);
  EXPECT_EQ(lines.front(), sjis("[START - NIFTY／OR検索：SEARCH]"));
  EXPECT_EQ(launches->starts.size(), 1u);
}

TEST_F(SearchTest, ResultFileThatCannotBeWrittenIsReported) {
  auto& w = readyWith({"one.log"});
  // A folder at the result path makes writing the result fail.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(w.resultFilePath())));  // a folder in the way
  typeInto(w.Edit1, "search");
  clickAndFinish(w, w.ColorBtn1);
  ASSERT_EQ(boxTexts().size(), 1u);
  // Only one box is shown, reporting the failure. Nothing is opened, the history stays empty, and
  // the list keeps the lines the run produced.
  EXPECT_FALSE(boxTexts()[0].isEmpty());
  EXPECT_TRUE(launches->starts.empty());
  EXPECT_EQ(w.ComboBox_His->count(), 0);
  EXPECT_FALSE(resultLines().empty());  // the list keeps what it shows
}

TEST_F(SearchTest, ThreadSearchFromTheWindow) {
  store("Host", "5");
  // Both settings are stored before the window is built and choose the thread search.
  store("KUGIRI", "1");
  auto& w = readyWith({"a.log"});
  w.Edit1->clear();
  // An empty box is refused with a prompt giving the "RNo;番号" form.
  clickAndFinish(w, w.ColorBtn1);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("検索番号を入力して下さい（RNo;番号）"));

  typeInto(w.Edit1, "3;102");
  clickAndFinish(w, w.ColorBtn1);
  const auto lines = resultLines();
  ASSERT_FALSE(lines.empty());
  // The number 102 is padded to five digits in the start line and in the history, and this thread
  // has 5 posts in the sample.
  EXPECT_EQ(lines.front(), sjis("[START - RNo3 - ﾂﾘｰ検索／検索番号：00102]"));
  EXPECT_EQ(lines.back(), sjis("[END - RNo3 - ﾂﾘｰ検索／検索番号：00102 - 5]"));
  EXPECT_EQ(w.HistoryEntries(), std::vector<std::string>{"3;00102"});
  EXPECT_EQ(launches->starts.size(), 1u);

  // A number the thread does not hold gives the not-found message.
  typeInto(w.Edit1, "3;999");
  clickAndFinish(w, w.ColorBtn1);
  EXPECT_EQ(boxTexts().back(), u("検索番号が存在しませんでした（RNo;番号）"));
}

TEST_F(SearchTest, ShowResultFileWithoutAResult) {
  auto& w = ready();
  // With no search run yet, the result file is missing: the message names its path and nothing is
  // launched.
  clickOn(w.ColorBtn3);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], QString::fromStdString(w.resultFilePath()) + u("\nｴﾗｰ：ファイルがありません・・・"));
  EXPECT_TRUE(launches->starts.empty());
}

TEST_F(SearchTest, ShowSelectedFilesOpensEachExistingFile) {
  const std::vector<std::string> paths{sandbox + "/README.TXT", sandbox + "/gone.log", sandbox + "/MANUAL.hlp",
                                       sandbox + "/with blank.log"};
  for (const auto& p : paths) writeFile(p, "x");
  // The second file is removed after being written, so it is listed but no longer exists.
  QFile::remove(QString::fromStdString(paths[1]));
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), paths);
  auto& w = ready();  // name-only view on: its selection counts
  clickOn(w.ColorBtn_ALL);
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  // Files are opened in list order. The missing file is skipped without a message, the .hlp file
  // goes to the help program, and the others go to the display with "--log". The path with a blank
  // stays a single argument.
  EXPECT_EQ(launches->starts, (std::vector<platform::ProgramStart>{displayStart({"--log", paths[0]}),
                                                                   helperStart(platform::kHelpProgram, {paths[2]}),
                                                                   displayStart({"--log", paths[3]})}));
  EXPECT_TRUE(boxTexts().empty());

  // Nothing that exists: the closing message.
  select(w.ListBoxFNF, {1});
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("ﾃｷｽﾄ表示ｴﾗｰ：ﾃｷｽﾄ/helpファイルが選択されていません・・・"));

  // A launch that fails, closed with "中 断": no further file, and the break message.
  boxwatch::ClearRecordedBoxes();
  launches->starts.clear();
  // From here on, every launch fails. The answer is set before the pass because the failure box
  // appears inside it.
  launches->result = platform::LaunchResult::NotFound;
  clickOn(w.ColorBtn_ALL);
  answerWith({7});
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  // One failed launch ends the pass. The error box comes first, then the break message.
  EXPECT_EQ(launches->starts.size(), 1u);
  ASSERT_EQ(boxTexts().size(), 2u);
  EXPECT_EQ(boxTexts()[0], QString::fromStdString(paths[0]) + u("\nﾃｷｽﾄ表示ｴﾗｰ：ﾃｷｽﾄ／HELP表示に失敗しました・・・"));
  EXPECT_EQ(boxwatch::RecordedBoxes()[0].operation, boxwatch::BoxOperation::ShowErrorMsg);
  EXPECT_EQ(boxTexts()[1], u("中断ボタンが押されました。\nﾃｷｽﾄ表示を強制終了します。"));
}

// The break button stops the pass over the selected files after the file being shown.
TEST_F(SearchTest, BreakStopsShowingTheSelectedFiles) {
  const std::vector<std::string> paths{sandbox + "/A.TXT", sandbox + "/B.TXT", sandbox + "/C.TXT"};
  for (const auto& p : paths) writeFile(p, "x");
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), paths);
  auto& w = ready();
  clickOn(w.ColorBtn_ALL);
  // Clicks the break button from inside the first launch, so the pass stops after that file and
  // shows the break message.
  launches->onLaunch = [&w] { clickOn(w.ColorBtn2); };
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  EXPECT_EQ(launches->starts, std::vector<platform::ProgramStart>{displayStart({"--log", paths[0]})});
  EXPECT_EQ(boxTexts(), std::vector<QString>{u("中断ボタンが押されました。\nﾃｷｽﾄ表示を強制終了します。")});

  // The next pass is not stopped by it.
  launches->onLaunch = nullptr;
  launches->starts.clear();
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  EXPECT_EQ(launches->starts.size(), 3u);
}

TEST_F(SearchTest, WindowDeletedOnCloseOutlivesTheSearchItStopped) {
  HeldLog held(heldPath("one.log"), sampleLog());
  readyHeldFirst(held, "one.log", {"two.log"});
  // The program deletes its window when it closes: that must wait until the search is over.
  QPointer<MainWindowUnderTest> w = window.release();
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  typeInto(w->Edit1, "search");
  clickOn(w->ColorBtn1);
  ASSERT_TRUE(held.WaitForReader());
  w->close();
  // Flushes deferred deletions while the run is still blocked; the window must still exist
  // afterwards.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(stored("FP").has_value());  // saved at once
  const std::string resultPath = w->resultFilePath();
  held.Release();
  // finishWork still has a live window to wait on, and the result is opened as it would be after
  // any search.
  ASSERT_TRUE(finishWork(*w));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(resultPath)));
  EXPECT_EQ(launches->starts.size(), 1u);  // the result was opened as after any search
  // With the run over, the deferred deletion goes through and the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}
