#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>

#include "WindowFixture.h"
#include "mainwin/ListFile.h"
#include "platform/SystemFolders.h"

using namespace logven;
using namespace logven::testing;

namespace {
void registerFiles(const std::string& listFile, std::initializer_list<const char*> paths) {
  std::vector<std::string> v;
  for (const char* p : paths) v.push_back(p);
  mainwin::WriteListFile(listFile, v);
}
}  // namespace

TEST_F(WindowTest, MoveAndRemoveWorkOnTheViewThatCounts) {
  registerFiles(appFile("LOGVE_M0.LST"), {"/l/A", "/l/B", "/m/C", "/m/D", "/m/E"});
  store("SSN", "0");
  auto& w = ready();
  select(w.ListBox1, {1, 3});
  clickOn(w.ColorBtn7);  // down
  EXPECT_EQ(texts(w.ListBox1), (std::vector<QString>{"/l/A", "/m/C", "/l/B", "/m/D", "/m/E"}));
  EXPECT_EQ(selectedRows(w.ListBox1), (std::vector<int>{2, 3}));
  clickOn(w.ColorBtn_UP);
  EXPECT_EQ(texts(w.ListBox1), (std::vector<QString>{"/l/A", "/l/B", "/m/D", "/m/C", "/m/E"}));

  // Name-only view: the selection of the names counts; the paths follow index by index.
  w.MSSN->trigger();
  EXPECT_TRUE(w.MSSN->isChecked());
  EXPECT_FALSE(w.ListBoxFNF->isHidden());
  EXPECT_TRUE(selectedRows(w.ListBox1).empty());  // switching clears both selections
  EXPECT_EQ(texts(w.ListBoxFNF), (std::vector<QString>{"A", "B", "D", "C", "E"}));
  select(w.ListBoxFNF, {4});
  clickOn(w.ColorBtn_UP);
  EXPECT_EQ(texts(w.ListBoxFNF), (std::vector<QString>{"A", "B", "D", "E", "C"}));
  EXPECT_EQ(texts(w.ListBox1), (std::vector<QString>{"/l/A", "/l/B", "/m/D", "/m/E", "/m/C"}));
  select(w.ListBoxFNF, {0, 2});
  clickOn(w.ColorBtn8);
  EXPECT_EQ(texts(w.ListBox1), (std::vector<QString>{"/l/B", "/m/E", "/m/C"}));
  EXPECT_EQ(texts(w.ListBoxFNF), (std::vector<QString>{"B", "E", "C"}));
  EXPECT_EQ(w.Label10->text(), u("3ｺ"));

  // Edits while the view is off show up when it comes back.
  w.MSSN->trigger();
  select(w.ListBox1, {0});
  clickOn(w.ColorBtn8);
  w.MSSN->trigger();
  EXPECT_EQ(texts(w.ListBoxFNF), (std::vector<QString>{"E", "C"}));

  clickOn(w.ColorBtn_ALL);
  EXPECT_EQ(selectedRows(w.ListBox1), (std::vector<int>{0, 1}));
  EXPECT_EQ(selectedRows(w.ListBoxFNF), (std::vector<int>{0, 1}));
}

TEST_F(WindowTest, AddingFilesThroughTheDialog) {
  const std::string logs = sandbox + "/logs";
  const std::string data = sandbox + "/data/ログ";
  QDir().mkpath(QString::fromStdString(logs));
  QDir().mkpath(QString::fromStdString(data));
  for (const char* name : {"F1.LOG", "F2.LOG"}) logven::testing::writeFile(data + "/" + name, "x");
  store("FilePath", logs + "/");
  auto& w = ready();
  QString openedIn;
  whenFileDialogOpens([&](QFileDialog& dialog) {
    openedIn = dialog.directory().absolutePath();
    dialog.reject();  // cancelled: nothing changes, not even the folder
  });
  clickOn(w.ColorBtn4);
  EXPECT_EQ(openedIn, QString::fromStdString(logs));
  EXPECT_EQ(dialogFolder(), logs + "/");
  EXPECT_EQ(w.ListBox1->count(), 0);

  for (int time = 0; time < 2; ++time) {  // the same files again: registered twice
    whenFileDialogOpens([&](QFileDialog& dialog) {
      dialog.setDirectory(QString::fromStdString(data));
      chooseInDialog(dialog, {"F1.LOG", "F2.LOG"});
    });
    clickOn(w.ColorBtn4);
  }
  EXPECT_EQ(dialogFolder(), data + "/");
  EXPECT_EQ(w.ListBox1->count(), 4);
  EXPECT_EQ(w.Label10->text(), u("4ｺ"));
  EXPECT_EQ(texts(w.ListBoxFNF), (std::vector<QString>{"F1.LOG", "F2.LOG", "F1.LOG", "F2.LOG"}));
  EXPECT_EQ(w.OpenDialog1()->windowTitle(), u("ファイルの選択"));

  // Closed as accepted with no file chosen.
  whenFileDialogOpens([&](QFileDialog& dialog) {
    dialog.setDirectory(QString::fromStdString(logs));
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->clear();
    dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"))->clearSelection();
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
  });
  clickOn(w.ColorBtn4);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("対象ファイルが選択されていません・・・"));
  EXPECT_EQ(boxwatch::RecordedBoxes()[0].operation, boxwatch::BoxOperation::ShowTimerMsg);
  EXPECT_EQ(dialogFolder(), logs + "/");  // the folder the dialog was left in
  EXPECT_EQ(w.ListBox1->count(), 4);
}

// The dialog opens in the folder last used also when the folder's name is Shift-JIS, which Qt
// cannot take as a path: not in the folder whose UTF-8 name reads the same. What is chosen there is
// registered by its bytes, and the folder stays as it was when the window goes.
TEST_F(WindowTest, DialogOpensInAFolderWithAShiftJisName) {
  const std::string logs = sandbox + "/logs";
  const std::string sjisFolder = logs + "/\x83\x8D\x83\x4F";  // ログ in Shift-JIS
  const std::string lookAlike = logs + "/ログ";               // the same name in UTF-8
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(lookAlike)));
  ASSERT_EQ(::mkdir(sjisFolder.c_str(), 0755), 0);
  for (const char* name : {"a.log", "b.log"}) logven::testing::writeFile(sjisFolder + "/" + name, "x");
  logven::testing::writeFile(lookAlike + "/a.log", "other");
  store("FilePath", sjisFolder + "/");
  auto& w = ready();
  for (const char* name : {"a.log", "b.log"}) {  // the second time from the folder the first choice left
    QStringList listed;
    whenFileDialogOpens([&](QFileDialog& dialog) {
      listed = dialog.directory().entryList(QDir::Files);
      chooseInDialog(dialog, {QString::fromLatin1(name)});
    });
    clickOn(w.ColorBtn4);
    EXPECT_EQ(listed, (QStringList{"a.log", "b.log"})) << name;
  }
  QStringList listedLast;
  whenFileDialogOpens([&](QFileDialog& dialog) {
    listedLast = dialog.directory().entryList(QDir::Files);
    dialog.reject();
  });
  clickOn(w.ColorBtn4);
  EXPECT_EQ(listedLast, (QStringList{"a.log", "b.log"}));  // still the folder the last choice left
  EXPECT_EQ(w.RegisteredPaths(), (std::vector<std::string>{sjisFolder + "/a.log", sjisFolder + "/b.log"}));
  window.reset();
  EXPECT_EQ(logven::testing::readFile(sjisFolder + "/a.log"), "x");
}

TEST_F(WindowTest, HistoryPanelAndLimits) {
  auto& w = ready();
  clickOn(w.ColorBtn5);
  EXPECT_TRUE(w.Panel_His->isHidden());  // nothing to show
  std::string history;
  for (int i = 0; i < 25; ++i) history += "K" + std::to_string(i) + "\r\n";
  logven::testing::writeFile(appFile("LOGVE_KH.LST"), history);
  logven::testing::writeFile(sandbox + "/a.log", "x\r\n");
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {sandbox + "/a.log"});
  auto& again = ready();
  EXPECT_EQ(again.ComboBox_His->count(), 25);
  searchFor("NEW");  // 26, then the last goes
  EXPECT_EQ(again.ComboBox_His->count(), 25);
  EXPECT_EQ(again.ComboBox_His->itemText(24), "K23");
  searchFor("k3");  // "K3" moves up; the list is still over the limit, so the last goes
  EXPECT_EQ(again.ComboBox_His->count(), 24);
  EXPECT_EQ(again.ComboBox_His->itemText(0), "K3");
  EXPECT_EQ(again.ComboBox_His->itemText(1), "NEW");
  EXPECT_EQ(again.ComboBox_His->currentIndex(), 0);

  clickOn(again.ColorBtn5);
  EXPECT_FALSE(again.Panel_His->isHidden());
  EXPECT_EQ(again.Panel_His->geometry(), again.Panel1->rect());
  pick(again.ComboBox_His, 1);
  EXPECT_EQ(again.Edit1->text(), "NEW");
  EXPECT_TRUE(again.Panel_His->isHidden());
  clickOn(again.ColorBtn5);
  typeInto(again.Edit1, "typed");
  clickOn(again.ColorBtn6);
  EXPECT_TRUE(again.Panel_His->isHidden());
  EXPECT_EQ(again.Edit1->text(), "typed");

  // A long entry widens the box to its width plus 36; the box never narrows.
  const int before = again.ComboBox_His->width();
  searchFor(QString(60, 'W'));
  const int wide = QFontMetrics(again.Label_Width->font()).horizontalAdvance(QString(60, 'W')) + 36;
  EXPECT_GE(again.ComboBox_His->width(), wide - 2);
  EXPECT_GT(again.ComboBox_His->width(), before);
  searchFor("S");
  EXPECT_GE(again.ComboBox_His->width(), wide - 2);
}

TEST_F(WindowTest, MenuTogglesAndTheirEffects) {
  auto& w = ready();
  w.MO_AND->trigger();
  EXPECT_TRUE(w.MO_AND->isChecked());
  EXPECT_EQ(w.Label_ANDOR->text(), "A");
  w.MO_AND->trigger();
  EXPECT_FALSE(w.MO_AND->isChecked());
  EXPECT_EQ(w.Label_ANDOR->text(), "O");

  w.MO_CANMA->trigger();
  EXPECT_EQ(w.Label_Canma->text(), ";");
  w.MO_CANMA->trigger();
  EXPECT_EQ(w.Label_Canma->text(), ",");

  w.MO_BIGFONT->trigger();
  for (QWidget* list : std::initializer_list<QWidget*>{w.ListBox1, w.ListBoxFNF, w.ListBox_Title})
    EXPECT_EQ(list->font().pointSize(), 9);
  w.MO_BIGFONT->trigger();
  EXPECT_EQ(w.ListBox_Title->font().pixelSize(), 16);

  w.MF_ALL->trigger();
  EXPECT_EQ(w.ColorBtn_ALL->faceColor(), QColor(0, 255, 0));
  w.MF_ALL->trigger();
  EXPECT_FALSE(w.ColorBtn_ALL->faceColor().isValid());  // the parent's colour again

  const QColor parentColor = w.Edit1->parentWidget()->palette().color(QPalette::Window);
  w.BackColor->trigger();
  EXPECT_FALSE(w.BackColor->isChecked());
  EXPECT_EQ(w.ListBox1->palette().color(QPalette::Base), w.ListBox1->parentWidget()->palette().color(QPalette::Window));
  EXPECT_EQ(w.Edit1->palette().color(QPalette::Base), parentColor);
  w.BackColor->trigger();
  EXPECT_EQ(w.Edit1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

  // Hints off: no tooltip event reaches any widget.
  w.MHELP_MINI->trigger();
  EXPECT_FALSE(w.MHELP_MINI->isChecked());
  struct Probe : QWidget {
    int tips = 0;
    bool event(QEvent* e) override {
      if (e->type() == QEvent::ToolTip) ++tips;
      return QWidget::event(e);
    }
  } probe;
  QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
  QApplication::sendEvent(&probe, &tip);
  EXPECT_EQ(probe.tips, 0);
  w.MHELP_MINI->trigger();
  QApplication::sendEvent(&probe, &tip);
  EXPECT_EQ(probe.tips, 1);
}

// The name-only item lets window events run before it switches the view: a second click meanwhile
// is taken back, so the mark and the view agree.
TEST_F(WindowTest, NameOnlyItemClickedAgainWhileSwitchingIsTakenBack) {
  registerFiles(appFile("LOGVE_M0.LST"), {"/l/A"});
  store("SSN", "0");
  auto& w = ready();
  QTimer::singleShot(0, w.MSSN, &QAction::trigger);
  w.MSSN->trigger();
  EXPECT_TRUE(w.MSSN->isChecked());
  EXPECT_FALSE(w.ListBoxFNF->isHidden());
  EXPECT_EQ(texts(w.ListBoxFNF), std::vector<QString>{"A"});
}

TEST_F(WindowTest, VersionDeletionAsksFirst) {
  store("Version", "11");
  auto& w = ready();
  answerWith({7});
  w.MHELP_VERCUT->trigger();
  EXPECT_EQ(stored("Version"), "11");
  ASSERT_EQ(boxwatch::RecordedBoxes().size(), 2u);
  EXPECT_EQ(boxwatch::RecordedBoxes()[0].kind, boxwatch::BoxKind::YesNo);
  EXPECT_TRUE(boxwatch::RecordedBoxes()[0].text.startsWith(u("ﾊﾞｰｼﾞｮﾝ番号削除：\nｲﾝｽﾂｰﾙｿﾌﾄを再起動")));
  EXPECT_EQ(boxwatch::RecordedBoxes()[1].text, u("ﾊﾞｰｼﾞｮﾝ番号削除を中止しました・・・"));
  EXPECT_EQ(boxwatch::RecordedBoxes()[1].operation, boxwatch::BoxOperation::ShowTimerMsg);

  boxwatch::ClearRecordedBoxes();
  answerWith({6});
  w.MHELP_VERCUT->trigger();
  EXPECT_EQ(stored("Version"), "");  // the value stays, empty
  EXPECT_EQ(boxwatch::RecordedBoxes().size(), 1u);
}

TEST_F(WindowTest, AboutBoxShowsTheStoredVersion) {
  auto& w = ready();
  const std::pair<std::string, QString> cases[] = {{"11", "1.1"}, {"", "?.?"}, {"x1", "?.?"}, {"123", "12.3"}};
  for (const auto& [version, label] : cases) {
    store("Version", version);
    w.MAbout->trigger();
    EXPECT_EQ(w.AboutBoxDlg1->Version(), label) << version;
  }
  EXPECT_EQ(w.AboutBoxDlg1->Title(), u("ログベン"));
  EXPECT_TRUE(w.AboutBoxDlg1->ProductName().endsWith(u("(ログベン)")));
  EXPECT_EQ(w.AboutBoxDlg1->Comment0(), u("ｷｰﾜｰﾄﾞを含む発言だけを取り出します"));
  EXPECT_EQ(w.AboutBoxDlg1->Comment1(), u("NIFTY/BM専用です。複数ﾌｧｲﾙ同時検索可"));
  EXPECT_EQ(boxwatch::RecordedBoxes().back().kind, boxwatch::BoxKind::About);
}

TEST_F(WindowTest, HelpCommandsOpenTheHelpDocument) {
  auto& w = ready();
  w.MHELP_MOKUJI->trigger();
  w.MHELP_KEYWORD->trigger();
  w.MHELP_HELP->trigger();
  ASSERT_EQ(launches->starts.size(), 3u);
  const std::string help = appFile("LOGVEN.HLP");
  using Args = std::vector<std::string>;
  const Args expected[] = {{help}, {"--index", help}, {"--help-on-help", help}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(launches->starts[i].program, platform::helperProgram(platform::kHelpProgram));
    EXPECT_EQ(launches->starts[i].arguments, expected[i]);
  }
}

TEST_F(WindowTest, IconItemsFollowTheShortcutFiles) {
  store("Group", "VELKO RODA32");
  auto& w = ready();
  openMenu(w.MOption0);
  EXPECT_TRUE(w.MDESK_SET->isVisible());
  EXPECT_FALSE(w.MDESK_DEL->isVisible());
  EXPECT_TRUE(w.MICON_SET->isVisible());
  EXPECT_FALSE(w.MICON_DEL->isVisible());

  // No group shortcut to copy.
  w.MDESK_SET->trigger();
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("ログベン\nデスクトップへの登録に失敗しました・・・"));
  rightPress(w.ListBoxFNF);  // the command is over: the popup menu opens again
  EXPECT_TRUE(w.PopupMenu1->isVisible());
  w.PopupMenu1->hide();

  // A home without a desktop folder gets one; the icon is a launcher that the desktop may start.
  QDir(QFileInfo(QString::fromStdString(w.desktopLink())).path()).removeRecursively();
  QDir().mkpath(QFileInfo(QString::fromStdString(w.groupLink())).path());
  logven::testing::writeFile(w.groupLink(), "[Desktop Entry]\n");
  w.MDESK_SET->trigger();
  EXPECT_EQ(logven::testing::readFile(w.desktopLink()), "[Desktop Entry]\n");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(w.desktopLink())).isExecutable());
  openMenu(w.MOption0);
  EXPECT_FALSE(w.MDESK_SET->isVisible());
  EXPECT_TRUE(w.MDESK_DEL->isVisible());
  w.MDESK_SET->trigger();
  EXPECT_EQ(boxTexts().back(), u("デスクトップには、既に登録されています☆☆☆"));
  w.MDESK_DEL->trigger();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(w.desktopLink())));
  w.MDESK_DEL->trigger();  // nothing there: nothing shown
  EXPECT_EQ(boxTexts().size(), 2u);

  // The Startup item through the Program Manager service.
  w.MICON_SET->trigger();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(w.startupLink())));
  openMenu(w.MOption0);
  EXPECT_FALSE(w.MICON_SET->isVisible());
  EXPECT_TRUE(w.MICON_DEL->isVisible());
  w.MICON_DEL->trigger();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(w.startupLink())));
  EXPECT_EQ(boxTexts().size(), 2u);
}

TEST_F(WindowTest, StartupIconNeedsTheStartupGroup) {
  platform::setShellFolders(std::make_unique<SandboxShellFolders>(sandbox + "/shell", ""));
  auto& w = ready();
  w.MICON_SET->trigger();
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], u("ｱｲｺﾝ:スタートアップグループが不明ですので アイコン登録出来ません"));
}

TEST_F(WindowTest, ResizeBarPopupAndCopyStrip) {
  registerFiles(appFile("LOGVE_M0.LST"), {"/l/A", "/l/B"});
  auto& w = ready();
  w.show();  // the bar is dragged on a window on the screen
  QApplication::processEvents();
  releaseMouseAt(w.Panel_FNV, -100);
  EXPECT_EQ(w.Panel_FN->height(), 30);
  releaseMouseAt(w.Panel_FNV, 50);
  EXPECT_EQ(w.Panel_FN->height(), 80);

  // A right press opens the menu and leaves the selection alone; not while busy.
  // Busy: a command (here the desktop icon, whose group shortcut is missing) shows its message.
  select(w.ListBoxFNF, {0});
  bool openedWhileBusy = true;
  whileBoxOpen = [&](const boxwatch::BoxEvent&) {
    rightPress(w.ListBoxFNF);
    openedWhileBusy = w.PopupMenu1->isVisible();
  };
  w.MDESK_SET->trigger();
  whileBoxOpen = nullptr;
  EXPECT_FALSE(openedWhileBusy);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 25), QPointF(5, 25), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w.ListBoxFNF->viewport(), &press);
  EXPECT_TRUE(w.PopupMenu1->isVisible());
  EXPECT_EQ(selectedRows(w.ListBoxFNF), std::vector<int>{0});
  w.PopupMenu1->hide();
  rightPress(w.ListBoxFNF);  // not busy once the menu opened
  EXPECT_TRUE(w.PopupMenu1->isVisible());
  w.PopupMenu1->hide();

  // A result line goes to the copy strip; leaving the strip hides it.
  w.ResultLines->AppendLine(
      "[START - NIFTY\x81\x5E"
      "OR\x8C\x9F\x8D\xF5\x81\x46"
      "ABC]");
  w.ResultLines->Flush();
  w.ListBox_Title->setCurrentIndex(w.ResultLines->index(0));
  emit w.ListBox_Title->clicked(w.ResultLines->index(0));  // as the list reports a click on the line
  EXPECT_FALSE(w.Panel_Edit->isHidden());
  EXPECT_EQ(w.Edit2->text(), u("[START - NIFTY／OR検索：ABC]"));
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w.Edit2, &out);
  EXPECT_TRUE(w.Panel_Edit->isHidden());
  EXPECT_EQ(w.Edit2->text(), u("[START - NIFTY／OR検索：ABC]"));
}

TEST_F(WindowTest, KeywordBoxRefusesWhatShiftJisCannotHold) {
  auto& w = ready();
  typeInto(w.Edit1, u("ログ"));
  w.Edit1->setFocus();
  w.Edit1->end(false);
  QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, u("😀"));
  QApplication::sendEvent(w.Edit1, &key);
  EXPECT_EQ(w.Edit1->text(), u("ログ"));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_TRUE(boxTexts()[0].contains(u("😀")));
  QKeyEvent ok(QEvent::KeyPress, 0, Qt::NoModifier, u("表"));
  QApplication::sendEvent(w.Edit1, &ok);
  EXPECT_EQ(w.Edit1->text(), u("ログ表"));
}

// The editor and the viewer run in the shown file's folder while the window stays in its own; a
// folder the launcher cannot enter is reported as such.
TEST_F(WindowTest, ShownFilesOpenInTheirOwnFolderWithoutMovingTheWindow) {
  const std::string here = platform::currentFolder();
  const std::string logs = sandbox + "/logs";
  QDir().mkpath(QString::fromStdString(logs));
  writeFile(logs + "/a.log", "x\r\n");
  mainwin::WriteListFile(appFile("LOGVE_M0.LST"), {logs + "/a.log"});
  auto& w = ready();  // name-only view on
  clickOn(w.ColorBtn_ALL);
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  EXPECT_TRUE(boxTexts().empty());
  writeFile(w.resultFilePath(), "x\r\n");
  clickOn(w.ColorBtn3);  // "再表示"
  ASSERT_EQ(launches->starts.size(), 2u);
  EXPECT_EQ(launches->starts[0].workingFolder, logs);
  EXPECT_EQ(launches->starts[1].workingFolder + "/", identity.appDir());  // the result file's folder
  EXPECT_EQ(platform::currentFolder(), here);

  launches->result = platform::LaunchResult::NoFolder;
  chooseFromPopup(w, w.ListBoxFNF, w.PTEXT);
  ASSERT_TRUE(finishWork(w));
  ASSERT_FALSE(boxTexts().empty());
  EXPECT_TRUE(boxTexts().back().endsWith(u("ﾃｷｽﾄ表示ｴﾗｰ：ﾌｫﾙﾀﾞｰが存在しません・・・")));
  clickOn(w.ColorBtn3);
  EXPECT_EQ(boxTexts().back(), u("ｴﾗｰ：ﾃｷｽﾄ表示に失敗しました・・・"));
}
