// "グラフ" and the thread tree over the reported posts of a search: what they show, and a bar or a post
// chosen in them opens the text display there.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <cstdlib>
#include <optional>

#include "WindowFixture.h"
#include "mainwin/ListFile.h"
#include "mainwin/MonthChart.h"
#include "mainwin/MonthChartWindow.h"
#include "mainwin/ThreadTreeModel.h"
#include "mainwin/ThreadTreeWindow.h"
#include "platform/CommandLine.h"
#include "platform/ViewerOptions.h"
#include "shiftjis/ShiftJisQString.h"

using namespace logven;
using namespace logven::testing;

namespace {

std::string sjis(const char* utf8) {
  return shiftjis::EncodeShiftJis(QString::fromUtf8(utf8)).bytes;
}

// A NIFTY post of RNo 3: its number, date ("98/01/05", or none), parent number (or none) and body.
std::string Post(const char* number, const char* date, const char* parent, const char* author, const char* body) {
  std::string second = std::string("(3)    ") + (date[0] ? date : "--/--/--") + " 12:34  " +
                       (parent[0] ? parent : "     ") + " " + author;
  return std::string(number) + "/01240 VEL" + number + "  " + sjis(author) + "     " + sjis("話題") + number + "\r\n" +
         sjis(second.c_str()) + "\r\n" + sjis(body) + "\r\n\r\n";
}

// Posts of three months of 1998 and one of 1999, one without a date; 00105 answers a post that no
// selected file holds; the thread of 00107 has no post with the word.
std::string Log() {
  return sjis("＊＊＊ 会議室 3 番 ＊＊＊\r\n\r\n") + Post("00100", "98/01/05", "", "ひろし", "ログの話") +
         Post("00101", "98/01/20", "00100", "けいこ", "ログを月ごとに") +
         Post("00102", "98/03/02", "00101", "まさお", "圧縮します") +
         Post("00103", "98/03/09", "00102", "よしこ", "ログはテキストで") +
         Post("00104", "", "", "たろう", "日付のないログ") +
         Post("00105", "99/01/10", "00099", "ひろし", "古いログの続き") +
         Post("00106", "99/01/11", "00105", "けいこ", "そうですね") + Post("00107", "99/02/01", "", "まさお", "別の話");
}

class PicturesTest : public WindowTest {
 protected:
  MainWindowUnderTest& searched(const char* keywords) {
    logPath = sandbox + "/forum.log";
    writeFile(logPath, Log());
    mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {logPath});
    store("SSN", "0");
    auto& w = ready();
    w.show();
    searchFor(QString::fromUtf8(keywords));
    launches->starts.clear();
    return w;
  }

  // The display's last start: the file and the byte it opens at.
  std::pair<std::string, std::int64_t> lastOpened() {
    if (launches->starts.empty()) return {"", -1};
    std::vector<std::string> args = launches->starts.back().arguments;
    std::string error;
    const platform::ViewerHints hints = platform::takeViewerHints(args, &error);
    return {args.empty() ? "" : args.back(), hints.at.value_or(-1)};
  }

  // The tree window, open on the last search's threads (built apart from the window when the tree was
  // not on the screen during the search: the window opens when they are in).
  mainwin::ThreadTreeWindow* openTree(MainWindowUnderTest& w) {
    w.MTREE->trigger();
    mainwin::ThreadTreeWindow* tree = nullptr;
    QElapsedTimer waited;
    waited.start();
    while (!(tree = w.findChild<mainwin::ThreadTreeWindow*>(QStringLiteral("ThreadTreeWindow")),
             tree && tree->isVisible()) &&
           waited.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (tree) {
      EXPECT_NE(tree->model()->forest(), nullptr);
    }
    return tree;
  }

  // The numbers of the rows under parent, as the tree shows them.
  static std::vector<std::string> numbers(const QAbstractItemModel& m, const QModelIndex& parent = {}) {
    std::vector<std::string> out;
    for (int r = 0; r < m.rowCount(parent); ++r) out.push_back(m.index(r, 0, parent).data().toString().toStdString());
    return out;
  }

  static void click(QAbstractItemView* view, const QModelIndex& index) {
    const QPoint at = view->visualRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
  }
  static void key(QWidget* widget, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }

  std::string logPath;
};

TEST_F(PicturesTest, BothItemsWaitForASearchThatReportedPosts) {
  auto& w = searched("見当たらない言葉");
  EXPECT_FALSE(w.MGRAPH->isEnabled());
  EXPECT_FALSE(w.MTREE->isEnabled());
  EXPECT_EQ(w.MGRAPH->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  EXPECT_EQ(w.MTREE->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  searchFor(QString::fromUtf8("ログ"));
  EXPECT_TRUE(w.MGRAPH->isEnabled());
  EXPECT_TRUE(w.MTREE->isEnabled());
  // Another layout's posts have no NIFTY threads.
  pick(w.ComboBox_HOST, 2);  // その他
  searchFor(QString::fromUtf8("ログ"));
  EXPECT_FALSE(w.MTREE->isEnabled());
}

TEST_F(PicturesTest, TheChartCountsEachMonthLeavesGapsAndCountsTheUndatedApart) {
  auto& w = searched("ログ");
  w.MGRAPH->trigger();
  auto* window = w.findChild<mainwin::MonthChartWindow*>(QStringLiteral("MonthChartWindow"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  auto* chart = window->findChild<mainwin::MonthChart*>(QStringLiteral("MonthChart"));
  ASSERT_NE(chart, nullptr);
  const auto& months = chart->months();
  ASSERT_EQ(months.size(), 13u);  // January 1998 to January 1999
  std::vector<std::int64_t> counts;
  for (const auto& m : months) counts.push_back(m.posts);
  EXPECT_EQ(counts, (std::vector<std::int64_t>{2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("ChartTotals"))->text(),
            QString::fromUtf8("合計 5 件　（日付なし 1 件）"));
  EXPECT_EQ(chart->MonthText(0), QString::fromUtf8("1998年01月：2件"));
  EXPECT_EQ(chart->MonthText(1), QString::fromUtf8("1998年02月：0件"));
  // Pointing anywhere in a month's column names that month.
  EXPECT_EQ(chart->MonthAt(chart->ColumnOf(2).center()), 2u);
  EXPECT_EQ(chart->MonthAt(chart->ColumnOf(12).topLeft()), 12u);
  EXPECT_EQ(chart->MonthAt(QPoint(1, 1)), std::nullopt);

  // A click on March 1998 opens the result file at its first post; a click on a gap opens nothing.
  auto clickColumn = [&](std::size_t i) {
    const QPoint at = chart->ColumnOf(i).center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, chart->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(chart, &release);
  };
  clickColumn(1);
  EXPECT_TRUE(launches->starts.empty());
  clickColumn(2);
  const auto [path, at] = lastOpened();
  EXPECT_EQ(path, w.resultFilePath());
  ASSERT_GE(at, 0);
  const std::string file = readFile(w.resultFilePath());
  EXPECT_EQ(file.compare(static_cast<std::size_t>(at), 6, "00103/"), 0);
  EXPECT_GT(static_cast<std::size_t>(at), file.find("[END"));  // in the posts, not in the summary
  clickColumn(0);
  EXPECT_EQ(readFile(w.resultFilePath()).compare(static_cast<std::size_t>(lastOpened().second), 6, "00100/"), 0);
}

TEST_F(PicturesTest, TheChartIsSavedAsAPictureAndAsTheMonthLines) {
  auto& w = searched("ログ");
  w.MGRAPH->trigger();
  auto* window = w.findChild<mainwin::MonthChartWindow*>(QStringLiteral("MonthChartWindow"));
  ASSERT_NE(window, nullptr);
  const std::string png = sandbox + "/chart.png", csv = sandbox + "/chart.csv";
  whenFileDialogOpens([&](QFileDialog& d) { chooseInDialog(d, {QString::fromStdString(png)}); });
  clickOn(window->findChild<QPushButton*>(QStringLiteral("SavePng")));
  QElapsedTimer waited;
  waited.start();
  while (!QFile::exists(QString::fromStdString(png)) && waited.elapsed() < 10000) QCoreApplication::processEvents();
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), window->findChild<mainwin::MonthChart*>(QStringLiteral("MonthChart"))->size());

  whenFileDialogOpens([&](QFileDialog& d) { chooseInDialog(d, {QString::fromStdString(csv)}); });
  clickOn(window->findChild<QPushButton*>(QStringLiteral("SaveCsv")));
  waited.restart();
  while (!QFile::exists(QString::fromStdString(csv)) && waited.elapsed() < 10000) QCoreApplication::processEvents();
  EXPECT_EQ(readFile(csv),
            "1998-01,2\n1998-02,0\n1998-03,1\n1998-04,0\n1998-05,0\n1998-06,0\n1998-07,0\n1998-08,0\n1998-09,0\n"
            "1998-10,0\n1998-11,0\n1998-12,0\n1999-01,1\nnone,1\n");
  EXPECT_TRUE(
      window->findChild<QLabel*>(QStringLiteral("ChartNote"))->text().startsWith(QString::fromUtf8("保存しました")));

  // A file that cannot be written says so.
  EXPECT_FALSE(window->SaveCsv(QString::fromStdString(sandbox + "/no/such/folder/x.csv")));
}

TEST_F(PicturesTest, TheTreeNestsEveryThreadWithAReportedPostInTheOrderOfReport) {
  auto& w = searched("ログ");
  auto* tree = openTree(w);
  ASSERT_NE(tree, nullptr);
  const auto& m = *tree->model();
  // 00105 answers 00099, which no selected file holds: it is the top of its thread. 00107's thread holds
  // no reported post.
  EXPECT_EQ(numbers(m), (std::vector<std::string>{"00100", "00104", "00105"}));
  const QModelIndex p100 = m.index(0, 0);
  EXPECT_EQ(numbers(m, p100), std::vector<std::string>{"00101"});
  const QModelIndex p101 = m.index(0, 0, p100);
  EXPECT_EQ(numbers(m, p101), std::vector<std::string>{"00102"});
  const QModelIndex p102 = m.index(0, 0, p101);
  EXPECT_EQ(numbers(m, p102), std::vector<std::string>{"00103"});
  EXPECT_EQ(numbers(m, m.index(2, 0)), std::vector<std::string>{"00106"});
  EXPECT_EQ(m.parent(m.index(0, 0, p102)), p102);
  EXPECT_EQ(m.parent(p100), QModelIndex());
  // Number, author, title and date; the reported posts in bold, the others not.
  EXPECT_EQ(m.index(0, mainwin::ThreadTreeModel::Author, p100).data().toString(), QString::fromUtf8("けいこ"));
  EXPECT_EQ(m.index(0, mainwin::ThreadTreeModel::Title, p100).data().toString(), QString::fromUtf8("話題00101"));
  EXPECT_EQ(m.index(0, mainwin::ThreadTreeModel::Date, p100).data().toString(), QStringLiteral("1998/01/20"));
  EXPECT_EQ(m.index(1, mainwin::ThreadTreeModel::Date).data().toString(), QString());  // 00104: no date
  EXPECT_TRUE(p101.data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(p102.data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(tree->findChild<QLabel*>(QStringLiteral("TreeStatus"))->text(),
            QString::fromUtf8("スレッド 3 件　検索結果 5 件"));
}

// Without the tree on the screen, the search notes no headers (that would slow every search): asked for
// afterwards, they are read from the logs apart from the window. Asked for again before they are in,
// the tree opens once, when they are, and the busy cursor goes with it.
TEST_F(PicturesTest, ATreeAskedForRightAfterTheSearchOpensWhenItsThreadsAreIn) {
  auto& w = searched("ログ");
  w.MTREE->trigger();
  w.MTREE->trigger();
  auto* tree = openTree(w);
  ASSERT_NE(tree, nullptr);
  const mainwin::PostForest* forest = tree->model()->forest();
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->nodeCount(), 8u);
  EXPECT_EQ(forest->topCount(), 3u);
  EXPECT_EQ(forest->placedCount(), 5u);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PicturesTest, KeysOpenAndCloseAThreadAndAClickOpensThePost) {
  auto& w = searched("ログ");
  auto* tree = openTree(w);
  ASSERT_NE(tree, nullptr);
  QTreeView* view = tree->view();
  const auto& m = *tree->model();
  view->setCurrentIndex(m.index(0, 0));
  key(view, Qt::Key_Right);
  EXPECT_TRUE(view->isExpanded(m.index(0, 0)));
  key(view, Qt::Key_Left);
  EXPECT_FALSE(view->isExpanded(m.index(0, 0)));
  view->expandAll();

  // A reported post opens the result file at that post, as its result line does.
  const QModelIndex p101 = m.index(0, 0, m.index(0, 0));
  const QModelIndex p102 = m.index(0, 0, p101);
  const QModelIndex p103 = m.index(0, 0, p102);
  click(view, p103);
  auto [path, at] = lastOpened();
  EXPECT_EQ(path, w.resultFilePath());
  ASSERT_GE(at, 0);
  EXPECT_EQ(readFile(w.resultFilePath()).compare(static_cast<std::size_t>(at), 6, "00103/"), 0);
  EXPECT_EQ(w.ListBox_Title->currentIndex().data().toString().left(5), QStringLiteral("00103"));
  // A post that was not reported opens its log at its header; Enter opens as a click does.
  view->setCurrentIndex(p102);
  key(view, Qt::Key_Return);
  std::tie(path, at) = lastOpened();
  EXPECT_EQ(path, logPath);
  EXPECT_EQ(static_cast<std::size_t>(at), Log().find("00102/"));
}

TEST_F(PicturesTest, AnOpenTreeFollowsTheNextSearchAndAThreadTreeSearch) {
  auto& w = searched("ログ");
  auto* tree = openTree(w);
  ASSERT_NE(tree, nullptr);
  bool ready = false;
  QObject::connect(tree, &mainwin::ThreadTreeWindow::ready, [&] { ready = true; });
  searchFor(QString::fromUtf8("別の話"));
  QElapsedTimer waited;
  waited.start();
  while (!ready && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(numbers(*tree->model()), std::vector<std::string>{"00107"});

  // The thread-tree search from 00102 reports the thread of 00100 (its top): the same nesting.
  ready = false;
  pick(w.ComboBox_HOST, 5);  // NIFﾂﾘｰ
  searchFor(QStringLiteral("102"));
  waited.restart();
  while (!ready && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const auto& m = *tree->model();
  EXPECT_EQ(numbers(m), std::vector<std::string>{"00100"});
  EXPECT_EQ(tree->findChild<QLabel*>(QStringLiteral("TreeStatus"))->text(),
            QString::fromUtf8("スレッド 1 件　検索結果 4 件"));
  EXPECT_TRUE(m.index(0, 0, m.index(0, 0)).data(Qt::FontRole).value<QFont>().bold());
}

}  // namespace

// A log kept as an archive's member or in another encoding: its threads come from its text as the
// search reads it, with the tree on the screen during the search or asked for afterwards, and a post
// that was not reported opens in the display as the search reads it, at its header.
TEST_F(PicturesTest, TheThreadsOfAMemberOrAConvertedLogComeFromItsText) {
  const std::string utf8 = shiftjis::DecodeShiftJis(Log()).toUtf8().toStdString();
  struct Case {
    const char* name;
    const char* registered;
    const char* command;  // makes the registered file in the sandbox
    std::optional<std::int64_t> member;
  };
  const Case cases[] = {
      {"zip", "/F.ZIP", "zip -q F.ZIP A.TXT forum.log", 1},
      {"utf8", "/forum.log", "cp forum8.log forum.log", std::nullopt},
  };
  for (const Case& c : cases)
    for (const bool openDuring : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (openDuring ? " open during the search" : " asked afterwards"));
      writeFile(sandbox + "/A.TXT", "no posts here\r\n");
      writeFile(sandbox + "/forum.log", Log());
      writeFile(sandbox + "/forum8.log", utf8);
      ASSERT_EQ(std::system(("cd '" + sandbox + "' && " + c.command).c_str()), 0);
      const std::string registered = sandbox + c.registered;
      mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {registered});
      store("SSN", "0");
      auto& w = ready();
      w.show();
      mainwin::ThreadTreeWindow* tree = nullptr;
      if (openDuring) {  // the tree of a first search stays open and follows the next one
        searchFor(QString::fromUtf8("別の話"));
        tree = openTree(w);
        ASSERT_NE(tree, nullptr);
      }
      bool shown = false;
      if (tree) QObject::connect(tree, &mainwin::ThreadTreeWindow::ready, [&] { shown = true; });
      searchFor(QString::fromUtf8("ログ"));
      if (tree) {
        QElapsedTimer waited;
        waited.start();
        while (!shown && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      } else {
        tree = openTree(w);
        ASSERT_NE(tree, nullptr);
      }
      const auto& m = *tree->model();
      EXPECT_EQ(numbers(m), (std::vector<std::string>{"00100", "00104", "00105"}));
      EXPECT_EQ(tree->findChild<QLabel*>(QStringLiteral("TreeStatus"))->text(),
                QString::fromUtf8("スレッド 3 件　検索結果 5 件"));
      const QModelIndex p101 = m.index(0, 0, m.index(0, 0));
      ASSERT_TRUE(p101.isValid());
      const QModelIndex p102 = m.index(0, 0, p101);
      EXPECT_EQ(m.index(0, mainwin::ThreadTreeModel::Author, p101).data().toString(), QString::fromUtf8("まさお"));
      EXPECT_EQ(m.index(0, mainwin::ThreadTreeModel::Date, p101).data().toString(), QStringLiteral("1998/03/02"));

      launches->starts.clear();
      tree->view()->setCurrentIndex(p102);
      key(tree->view(), Qt::Key_Return);
      ASSERT_EQ(launches->starts.size(), 1u);
      std::vector<std::string> args = launches->starts.back().arguments;
      std::string error;
      const platform::ViewerHints hints = platform::takeViewerHints(args, &error);
      EXPECT_TRUE(hints.log);
      EXPECT_EQ(hints.member, c.member);
      EXPECT_EQ(hints.at, static_cast<std::int64_t>(Log().find("00102/")));
      EXPECT_EQ(args.empty() ? "" : args.back(), registered);
      window.reset();
    }
}
