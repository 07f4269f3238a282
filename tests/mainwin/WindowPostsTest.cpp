// A result line opens the result file in the text display at its post.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "WindowFixture.h"
#include "mainwin/ListFile.h"
#include "mainwin/ViewerCommands.h"
#include "platform/CommandLine.h"
#include "platform/ViewerOptions.h"
#include "shiftjis/ShiftJisQString.h"

using namespace logven;
using namespace logven::testing;

namespace {

// Turns a UTF-8 literal into Shift JIS bytes, so expectations can be compared byte for byte with
// the strings the window writes to the list, the result file and the display's options.
std::string sjis(const char* utf8) {
  return shiftjis::EncodeShiftJis(QString::fromUtf8(utf8)).bytes;
}

// Each test starts from a finished keyword search over two identical log copies, then opens result
// rows and reads back the launch that the row produced.
class PostsTest : public WindowTest {
 protected:
  // A keyword search over two copies of the NIFTY sample, then the launches forgotten.
  MainWindowUnderTest& searched(const char* keywords) {
    // The same sample text goes under two names, so both files hold the same posts and the list
    // has a file line for each.
    const std::string log = readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log");
    std::vector<std::string> paths;
    for (const char* name : {"one.log", "two.log"}) {
      paths.push_back(sandbox + "/" + name);
      writeFile(paths.back(), log);
    }
    // The list file and the stored setting are written before ready() builds the window.
    mainwin::WriteListFile(appFile("LOGVE_M0.LST"), paths);
    store("SSN", "0");
    auto& w = ready();
    // Selects every registered file, types the keywords and waits until the run is over.
    clickOn(w.ColorBtn_ALL);
    typeInto(w.Edit1, QString::fromUtf8(keywords));
    clickAndFinish(w, w.ColorBtn1);
    // The finished search opens the result file once itself; clearing the record here means later
    // checks count only the launches the tests cause.
    launches->starts.clear();
    return w;
  }

  // Opens line row with Enter and gives the file and options the display was started with.
  struct Opened {
    std::string path;
    platform::ViewerHints hints;
  };
  // Sets the current row and sends Return to the list view. It expects exactly one recorded start,
  // of the editor helper program. takeViewerHints strips the hint options out of the argument
  // copy, and the single argument left over is taken as the path. With no start recorded it
  // returns an empty Opened, so the caller's checks fail on the empty path instead of reading past
  // the end.
  Opened openRow(MainWindowUnderTest& w, int row) {
    launches->starts.clear();
    w.ListBox_Title->setCurrentIndex(w.ResultLines->index(row));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.ListBox_Title, &enter);
    EXPECT_EQ(launches->starts.size(), 1u);
    if (launches->starts.empty()) return {};
    EXPECT_EQ(launches->starts.back().program, platform::helperProgram(platform::kEditorProgram));
    std::vector<std::string> args = launches->starts.back().arguments;
    std::string error;
    Opened opened;
    // An error from takeViewerHints means the arguments held a hint option it could not read; the
    // check just below requires none.
    opened.hints = platform::takeViewerHints(args, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(args.size(), 1u);
    if (!args.empty()) opened.path = args.front();
    return opened;
  }
};

}  // namespace

TEST_F(PostsTest, EveryReportedLineOpensAtItsOwnPostWithTheKeywords) {
  // The comma separates two keywords. The hints below carry the first one as Shift JIS bytes and
  // the second one upper-cased, as "SEARCH".
  auto& w = searched("ログ,search");
  const std::string file = readFile(w.resultFilePath());
  const auto lines = resultLines();
  int posts = 0;
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const Opened opened = openRow(w, row);
    EXPECT_EQ(opened.path, w.resultFilePath());
    // Every row, whether a post or a bracket line, passes the same keywords, because the keywords
    // belong to the search rather than to the row.
    EXPECT_EQ(opened.hints.keywords, (std::vector<std::string>{sjis("ログ"), "SEARCH"}));
    const std::string& line = lines[static_cast<std::size_t>(row)];
    // Lines in square brackets have no post behind them, so the display gets no position for them.
    if (line.starts_with("[")) {
      EXPECT_FALSE(opened.hints.at.has_value()) << "row " << row;  // start, file and end lines
      continue;
    }
    ASSERT_TRUE(opened.hints.at.has_value()) << "row " << row;
    // The position is taken as a byte offset into the result file as it was read just after the
    // search.
    const auto at = static_cast<std::size_t>(*opened.hints.at);
    // The body, not the list at the top of the file: the post's header line, then its second line.
    EXPECT_GT(at, file.find("\r\n\r\n" + lines.front()));
    // Compares the line's length plus 3 bytes, which covers the row text, CR LF and the "(" that
    // opens the post's next line. For example, a 40-byte row is compared over 43 bytes starting at
    // the offset.
    EXPECT_EQ(file.compare(at, line.size() + 3, line + "\r\n("), 0) << "row " << row;
    ++posts;
  }
  // Makes sure the loop really checked post rows and did not pass on bracket lines alone.
  EXPECT_GE(posts, 4);
}

TEST_F(PostsTest, DoubleClickOpensTooAndASingleClickStillOnlyCopies) {
  auto& w = searched("ログ");
  w.show();
  // visualRect gives viewport coordinates, so the events go to the viewport. That is where the
  // item view takes its mouse input, and the global position is mapped from it.
  const QRect cell = w.ListBox_Title->visualRect(w.ResultLines->index(2));
  QMouseEvent press(QEvent::MouseButtonPress, cell.center(), w.ListBox_Title->viewport()->mapToGlobal(cell.center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, cell.center(),
                      w.ListBox_Title->viewport()->mapToGlobal(cell.center()), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w.ListBox_Title->viewport(), &press);
  QApplication::sendEvent(w.ListBox_Title->viewport(), &release);
  // A press and release make a single click: nothing is launched, and the row's text lands in the
  // copy box.
  EXPECT_TRUE(launches->starts.empty());
  EXPECT_EQ(w.Edit2->text(), w.ResultLines->index(2).data().toString());
  QMouseEvent twice(QEvent::MouseButtonDblClick, cell.center(), w.ListBox_Title->viewport()->mapToGlobal(cell.center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // The double-click event alone opens the row, just as Return does.
  QApplication::sendEvent(w.ListBox_Title->viewport(), &twice);
  ASSERT_EQ(launches->starts.size(), 1u);
  const auto& args = launches->starts[0].arguments;
  // The "--at=" option carries the post's position, so its presence shows the row opened at its
  // post.
  EXPECT_TRUE(std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--at=", 0) == 0; }));
}

TEST_F(PostsTest, ARewrittenFileOrAnotherEditorGetsThePlainCommandLine) {
  auto& w = searched("ログ");
  // Another program's editor knows nothing of the display's options.
  store("Editor", "gedit");
  w.ListBox_Title->setCurrentIndex(w.ResultLines->index(2));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.ListBox_Title, &enter);
  ASSERT_EQ(launches->starts.size(), 1u);
  EXPECT_EQ(launches->starts[0], (platform::ProgramStart{"gedit", {w.resultFilePath()}, sandbox + "/app"}));
  // Clearing the stored editor makes the next open go through the program's own display again.
  store("Editor", "");

  // The file rewritten since (another search): its places and words no longer hold.
  writeFile(w.resultFilePath(), readFile(w.resultFilePath()) + "more\r\n");
  const Opened opened = openRow(w, 2);
  EXPECT_FALSE(opened.hints.at.has_value());
  EXPECT_TRUE(opened.hints.keywords.empty());
  launches->starts.clear();
  // Reopening the result this way also passes nothing but the path.
  clickOn(w.ColorBtn3);  // "再表示"
  ASSERT_EQ(launches->starts.size(), 1u);
  EXPECT_EQ(launches->starts[0], displayStart({w.resultFilePath()}));
}
