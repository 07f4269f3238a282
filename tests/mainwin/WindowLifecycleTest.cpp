/*
 * Checks how the main window starts up from stored settings and list files and what closing writes
 * back, all against the fixture's sandboxed settings store, program folder and shell folders. Each
 * test seeds values with store() or by writing list files, calls ready() to build the window and
 * run its deferred start-up step, checks widgets, and after close() reads the store and files
 * back. Two tests build the window without startUp() to see it while start-up is still pending.
 * Message boxes are answered by the fixture's hook and recorded, so boxTexts() lists what a user
 * would have seen.
 */
#include <QGuiApplication>
#include <QScreen>

#include "WindowFixture.h"
#include "mainwin/ListFile.h"

using namespace logven;
using namespace logven::testing;

// Stored Version and BackColor leave the defaults in place; Group only names the folder that the
// program-group link is expected under.
TEST_F(WindowTest, FirstStartAfterInstallShowsTheDefaults) {
  store("Version", "11");
  store("BackColor", "1");
  store("Group", "VELKO RODA32");
  auto& w = ready();
  EXPECT_FALSE(w.startupPending());
  EXPECT_TRUE(w.Panel_OPEN->isHidden());
  for (QMenu* m : {w.MFILE0, w.MOption0, w.MHelp0}) EXPECT_TRUE(m->menuAction()->isEnabled());
  EXPECT_EQ(w.windowTitle(), u("ログベン "));
  EXPECT_EQ(w.size(), QSize(435, 300));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The expected left edge is centred on 427, the designed width, not on the shown width of 435,
  // with 10 pixels of slack.
  EXPECT_NEAR(w.x(), (screen.width() - 427) / 2, 10);  // centred from the designed size
  EXPECT_TRUE(w.HintsShown());
  EXPECT_TRUE(w.MHELP_MINI->isChecked());
  EXPECT_TRUE(w.MSSN->isChecked());
  EXPECT_FALSE(w.ListBoxFNF->isHidden());
  EXPECT_TRUE(w.MO_BIGFONT->isChecked());
  EXPECT_EQ(w.ListBox1->font().pixelSize(), 16);
  EXPECT_EQ(w.ComboBox_HOST->currentIndex(), 0);
  EXPECT_EQ(w.Label_ANDOR->text(), "O");
  EXPECT_EQ(w.Label_ANDOR->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_EQ(w.Label_Canma->text(), ",");
  EXPECT_TRUE(w.Edit1->text().isEmpty());
  // dialogFolder() opens the file dialog and cancels it, so this check leaves the stored folder as
  // it was.
  EXPECT_EQ(dialogFolder(), identity.appDir());
  EXPECT_EQ(w.Label10->text(), u("0ｺ"));
  EXPECT_EQ(w.resultFilePath(), identity.appDir() + "LOGVEN$$.TXT");
  EXPECT_EQ(w.groupLink(), sandbox + "/shell/applications/VELKO RODA32/ログベン.desktop");
  EXPECT_EQ(w.desktopLink(), sandbox + "/shell/Desktop/ログベン.desktop");
  EXPECT_EQ(w.startupLink(), sandbox + "/shell/autostart/ログベン.desktop");
}

// A three-field value, non-numbers, or a width one pixel wider than the screen all give the
// default placement; a negative origin is pulled to the work area's top-left with its size kept,
// so "-40,-50,500,350" gives (avail.left, avail.top, 500, 350).
TEST_F(WindowTest, StoredPlacementIsUsedOnlyWhenItIsUsable) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    std::string fp;
    QRect expected;  // invalid: the default placement
  };
  const Case cases[] = {
      {"20,30,500,350", QRect(20, 30, 500, 350)},
      {"1,2,3", QRect()},
      {"a,b,c,d", QRect()},
      {"0,0," + std::to_string(screen.width() + 1) + ",300", QRect()},
      {"-40,-50,500,350", QRect(avail.left(), avail.top(), 500, 350)},
  };
  // ready() replaces the fixture's window on each pass, so every case reads FP in a fresh window.
  for (const auto& c : cases) {
    store("FP", c.fp);
    auto& w = ready();
    // For the default case only the size is compared, since the default position depends on the
    // screen.
    if (c.expected.isValid()) {
      EXPECT_EQ(QRect(w.pos(), w.size()), c.expected) << c.fp;
    } else {
      EXPECT_EQ(w.size(), QSize(435, 300)) << c.fp;
    }
  }
}

// Each bad value falls back on its own while the good ones around it still apply.
TEST_F(WindowTest, BadStoredValuesFallBackOneByOne) {
  store("Host", "9");
  store("AND", "yes");  // not a number: default off
  store("minihelp", "0");
  store("SSN", "x");  // default on
  store("BIGFONT", "0");
  store("KUGIRI", "2");  // any non-zero number is on
  store("ALL_File", "1");
  store("Serch", "ログ,abc");
  auto& w = ready();
  // Host 9 selects no layout, and with no layout the AND/OR label shows and the titles panel stays
  // hidden.
  EXPECT_EQ(w.ComboBox_HOST->currentIndex(), -1);
  EXPECT_FALSE(w.Label_ANDOR->isHidden());
  EXPECT_TRUE(w.Panel_NIF_Title->isHidden());
  EXPECT_FALSE(w.MO_AND->isChecked());
  EXPECT_FALSE(w.HintsShown());
  EXPECT_TRUE(w.MSSN->isChecked());
  EXPECT_FALSE(w.MO_BIGFONT->isChecked());
  EXPECT_EQ(w.ListBox_Title->font().pointSize(), 9);
  EXPECT_EQ(w.Label_Canma->text(), ";");
  // A stored ALL_File of 1 shows the all-files button green with a black caption.
  EXPECT_EQ(w.ColorBtn_ALL->faceColor(), QColor(0, 255, 0));
  EXPECT_EQ(w.ColorBtn_ALL->captionColor(), QColor(Qt::black));
  EXPECT_EQ(w.Edit1->text(), u("ログ,abc"));
  w.close();
  // Close writes back what the window settled on, not what was read: -1, 0 and 1.
  EXPECT_EQ(stored("Host"), "-1");  // no layout chosen is written back as such
  EXPECT_EQ(stored("AND"), "0");
  EXPECT_EQ(stored("KUGIRI"), "1");
}

// Layout 4 puts the titles panel at (8, 8, 121, 25) over the keyword box and hides the AND/OR
// label; layout 5 hides both; layout 2 brings the label back.
TEST_F(WindowTest, TitlesLayoutCoversTheKeywordBox) {
  store("Host", "4");
  auto& w = ready();
  EXPECT_FALSE(w.Panel_NIF_Title->isHidden());
  EXPECT_TRUE(w.Label_ANDOR->isHidden());
  EXPECT_EQ(w.Panel_NIF_Title->geometry(), QRect(8, 8, 121, 25));
  pick(w.ComboBox_HOST, 5);
  EXPECT_TRUE(w.Panel_NIF_Title->isHidden());
  EXPECT_TRUE(w.Label_ANDOR->isHidden());
  pick(w.ComboBox_HOST, 2);
  EXPECT_FALSE(w.Label_ANDOR->isHidden());
}

// Without startUp() the cover panel shows and the File menu is off; closing then shows one error
// box through ShowMsg and writes neither the list file nor the placement.
TEST_F(WindowTest, ClosingBeforeStartUpSavesNothing) {
  window = std::make_unique<MainWindowUnderTest>(identity);
  EXPECT_TRUE(window->startupPending());
  EXPECT_FALSE(window->Panel_OPEN->isHidden());
  EXPECT_FALSE(window->MFILE0->menuAction()->isEnabled());
  window->close();
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("エラー：１\n強制終了します。"));
  EXPECT_EQ(boxwatch::RecordedBoxes()[0].operation, boxwatch::BoxOperation::ShowMsg);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(appFile("LOGVE_M0.LST"))));
  EXPECT_FALSE(stored("FP").has_value());
  // The start-up step never runs on the closed window.
  QTimer::singleShot(250, [] {});
  // Pumping events for 250 ms gives a queued start-up step its chance to run; startupPending()
  // staying true shows it did not.
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 250) QCoreApplication::processEvents();
  EXPECT_TRUE(window->startupPending());
}

TEST_F(WindowTest, MemoryFailureAtStartUpEndsTheProgram) {
  window = std::make_unique<MainWindowUnderTest>(identity);
  // readValue throws std::bad_alloc while this is set; it is cleared right after so that stored()
  // can read again.
  settings->exhausted = true;  // working memory runs out while start-up reads the settings
  window->startUp();
  settings->exhausted = false;
  auto& w = *window;
  EXPECT_TRUE(w.startupPending());
  EXPECT_TRUE(w.TimerEROUT->isActive());
  EXPECT_FALSE(w.Panel_OPEN->isHidden());
  QElapsedTimer waited;  // the timer's step closes the window
  waited.start();
  while (w.TimerEROUT->isActive() && waited.elapsed() < 5000) QCoreApplication::processEvents();
  // Waiting is capped at 5 seconds so a timer that never fires fails the test rather than hanging
  // it.
  EXPECT_FALSE(w.TimerEROUT->isActive());
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("初期化:メモリーが確保出来ません・・・\n強制終了します。"));
  EXPECT_FALSE(stored("FP").has_value());
}

// Changes made through menus, the keyword box, the layout box, the file dialog and a move and
// resize must all reach the store and list files at the first close.
TEST_F(WindowTest, CloseSavesOnceAndEverythingComesBack) {
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {"/l/A.LOG", "/l/B.LOG"});
  logven::testing::writeFile(appFile("LOGVE_KH.LST"), "ABC\r\nlast");  // last line without CR LF
  auto& w = ready();
  EXPECT_EQ(w.Label10->text(), u("2ｺ"));
  EXPECT_EQ(w.ComboBox_His->currentText(), "ABC");
  w.MO_AND->trigger();
  w.MO_CANMA->trigger();
  w.MF_ALL->trigger();
  typeInto(w.Edit1, u("ログ"));
  pick(w.ComboBox_HOST, 3);
  const std::string chosenFolder = sandbox + "/l/";
  QDir().mkpath(QString::fromStdString(chosenFolder));
  logven::testing::writeFile(chosenFolder + "C.LOG", "x");
  whenFileDialogOpens([&](QFileDialog& dialog) {
    dialog.setDirectory(QString::fromStdString(chosenFolder));
    chooseInDialog(dialog, {"C.LOG"});
  });
  clickOn(w.ColorBtn4);
  w.move(40, 50);
  w.resize(500, 360);
  w.close();
  EXPECT_EQ(logven::testing::readFile(appFile("LOGVE_M0.LST")),
            "/l/A.LOG\r\n/l/B.LOG\r\n" + chosenFolder + "C.LOG\r\n");
  // The history's last line, read without CR LF, is written back with one.
  EXPECT_EQ(logven::testing::readFile(appFile("LOGVE_KH.LST")), "ABC\r\nlast\r\n");
  EXPECT_EQ(stored("FP"), "40,50,500,360");
  EXPECT_EQ(stored("Serch"), "ログ");
  EXPECT_EQ(stored("FilePath"), chosenFolder);
  EXPECT_EQ(stored("Host"), "3");
  EXPECT_EQ(stored("ALL_File"), "1");

  // A second close request saves nothing more.
  logven::testing::writeFile(appFile("LOGVE_M0.LST"), "changed\r\n");
  // The list file was overwritten by hand just before; finding it unchanged shows this close wrote
  // nothing.
  w.close();
  EXPECT_EQ(logven::testing::readFile(appFile("LOGVE_M0.LST")), "changed\r\n");
  EXPECT_TRUE(boxTexts().empty());

  // The list file is written again because the hand-written content above would otherwise be
  // loaded.
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {"/l/A.LOG", "/l/B.LOG"});
  auto& again = ready();
  EXPECT_EQ(again.RegisteredPaths(), (std::vector<std::string>{"/l/A.LOG", "/l/B.LOG"}));
  EXPECT_TRUE(again.MO_AND->isChecked());
  EXPECT_EQ(again.Label_ANDOR->text(), "A");
  EXPECT_EQ(again.Label_ANDOR->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(again.Label_Canma->text(), ";");
  EXPECT_EQ(again.ComboBox_HOST->currentIndex(), 3);
  EXPECT_EQ(again.Edit1->text(), u("ログ"));
  EXPECT_EQ(dialogFolder(), chosenFolder);
  EXPECT_EQ(QRect(again.pos(), again.size()), QRect(40, 50, 500, 360));
  EXPECT_EQ(again.Panel_FN->height(), 73);  // the band's height is not kept
}

TEST_F(WindowTest, ListFileWithNulLosesWhatFollows) {
  // The explicit length keeps the embedded NUL inside the string instead of ending it there.
  logven::testing::writeFile(appFile("LOGVE_M0.LST"), std::string("/l/A.LOG\r\n/l/B\0.LOG\r\n/l/C.LOG", 28));
  auto& w = ready();
  // The second name is cut at the NUL and the line after it is lost, and close writes back only
  // the two kept names.
  EXPECT_EQ(w.RegisteredPaths(), (std::vector<std::string>{"/l/A.LOG", "/l/B"}));
  w.close();
  EXPECT_EQ(logven::testing::readFile(appFile("LOGVE_M0.LST")), "/l/A.LOG\r\n/l/B\r\n");
}
