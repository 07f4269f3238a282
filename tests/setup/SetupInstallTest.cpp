// The installer window in this process: what it shows at creation and the install of "設定" with
// its refusals, on real folders, the real settings store and the Program Manager stand-in.
#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>

#include "SetupFixture.h"
#include "TempHome.h"
#include "platform/PathText.h"
#include "platform/ProgramManager.h"
#include "platform/SettingsStore.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"
#include "progman/ProgmanCommands.h"
#include "setup/ProgramIcons.h"
#include "setup/TLOGVEN_SETUP.h"
#include "shiftjis/ShiftJisQString.h"

namespace logven::testing {
namespace {

using platform::RootKey;
// The per-user settings key and the machine-wide uninstall entry; every refusal case expects
// Version to be empty and this uninstall key to be absent.
const std::string kSettings = "Software\\VELKO RODA32\\LOGVEN";
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN";

// A missing widget is reported as a failure that carries its object name; the null result is still
// returned to the caller.
template <class T>
T* child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Item texts in list order, so comparing the result also checks the order in which the window
// arranges the groups.
QStringList comboEntries(QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

bool exists(const std::string& path) {
  return QFileInfo::exists(QString::fromStdString(path));
}

class InstallWindow : public SetupFixture {};

TEST_F(InstallWindow, CreationShowsCaptionsDefaultsAndArrangedGroups) {
  // The groups are created out of the order expected below, so the list check covers how the
  // window arranges them, together with the two names the window adds to the three created ones.
  for (const char* group : {"Zoo", "VELKO SOFT", "accessories"}) platform::programManager().createGroup(group);
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ログベン V1．1 インスツール"));
  EXPECT_EQ(w.size(), QSize(441, 171));
  EXPECT_EQ(child<QLabel>(w, "Label1")->text(), QStringLiteral("LOGVENを置くフォルダーの設定："));
  EXPECT_EQ(child<QLabel>(w, "Label2")->text(), QStringLiteral("LOGVENを登録するグループの選択："));
  EXPECT_EQ(child<QLineEdit>(w, "Edit1")->text().toStdString(), platform::driveRoot() + "VuVIRU32/LOGVEN");
  EXPECT_TRUE(child<QCheckBox>(w, "CheckBoxBkColor")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(w, "CheckBoxST")->isChecked());
  auto* groups = child<QComboBox>(w, "ComboBox1");
  EXPECT_EQ(comboEntries(groups), (QStringList{"accessories", "Zoo", "スタートアップ", "VELKO SOFT", "VELKO RODA32"}));
  EXPECT_EQ(groups->currentText(), "VELKO RODA32");
  EXPECT_EQ(w.uninstallTitle(), "VELKO ログベン V1.1");
  EXPECT_EQ(w.windowsDir(), platform::windowsFolder() + "/");
  EXPECT_TRUE(messages().empty());

  // Keyboard order of the form.
  const QStringList expected{"Edit1",   "Button4", "Button1",    "ComboBox1",      "Button3",
                             "Button2", "Button5", "CheckBoxST", "CheckBoxBkColor"};
  // Walks the focus chain from Edit1 and keeps the first sighting of each expected name, skipping
  // other widgets; the cap of 40 steps ends the loop if the chain cycles before all nine names are
  // seen.
  QStringList order;
  QWidget* at = child<QWidget>(w, "Edit1");
  for (int i = 0; i < 40 && order.size() < expected.size(); ++i, at = at->nextInFocusChain())
    if (expected.contains(at->objectName()) && !order.contains(at->objectName())) order << at->objectName();
  EXPECT_EQ(order, expected);
}

// The read-me (Shift-JIS) and the help document name the installer's fields as the window does.
TEST_F(InstallWindow, DocumentsNameTheFieldsAsTheWindowDoes) {
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  // The read-me is stored in Shift-JIS and is decoded before the search; the help is taken as
  // UTF-8 through fromStdString.
  const QString readMe = shiftjis::DecodeShiftJis(readFile(LOGVEN_SOURCE_DIR "/help/LOGVEN.TXT"));
  const QString help = QString::fromStdString(readFile(LOGVEN_SOURCE_DIR "/help/LOGVEN.HLP"));
  // Each label's name must appear in the read-me between 「 」 and in the help as a table cell, so
  // renaming a label fails here until both documents follow.
  for (const char* label : {"Label1", "Label2"}) {
    QString field = child<QLabel>(w, label)->text();
    field.chop(1);  // the colon after the name
    EXPECT_TRUE(readMe.contains("「" + field + "」")) << field.toStdString();
    EXPECT_TRUE(help.contains("<td>" + field + "</td>")) << field.toStdString();
  }
  // The shipped executable is LOGVEN with no extension (see SetupFixture::SetUp), so neither
  // document may name LOGVEN.EXE.
  EXPECT_FALSE(readMe.contains("LOGVEN.EXE"));
  EXPECT_FALSE(help.contains("LOGVEN.EXE"));
}

TEST_F(InstallWindow, StoredFolderAndGroupAreOfferedAndInitialValueRestoresThem) {
  platform::programManager().createGroup("Tools");
  auto& store = platform::settingsStore();
  store.writeValue(RootKey::CurrentUser, kSettings, "EXEPATH", "/opt/ログ");
  // Stored as "TOOLS" while the existing group is "Tools": the window selects the existing group's
  // own spelling, so the group match ignores case.
  store.writeValue(RootKey::CurrentUser, kSettings, "Group", "TOOLS");
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  auto* edit = child<QLineEdit>(w, "Edit1");
  EXPECT_EQ(edit->text(), QStringLiteral("/opt/ログ"));
  EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText(), "Tools");
  edit->setText("/elsewhere");
  // Button4 puts the stored folder back into the field after the user has typed over it.
  child<QPushButton>(w, "Button4")->click();
  EXPECT_EQ(edit->text(), QStringLiteral("/opt/ログ"));
}

TEST_F(InstallWindow, GroupListUnavailableIsReportedAndTheFieldStaysEmpty) {
  // Every call reports NoService and the group list is absent; the window must show one message,
  // leave the combo empty and stay open.
  struct NoService : platform::ProgramManager {
    platform::MenuChange createGroup(const std::string&) override { return platform::MenuChange::NoService; }
    platform::MenuChange addItem(const std::string&, const platform::MenuItem&) override {
      return platform::MenuChange::NoService;
    }
    platform::MenuChange deleteItem(const std::string&, const std::string&) override {
      return platform::MenuChange::NoService;
    }
    std::optional<std::vector<std::string>> groups() override { return std::nullopt; }
  };
  platform::setProgramManager(std::make_unique<NoService>());
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("グループ名の取得に失敗しました・・・")}));
  EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->count(), 0);
  EXPECT_FALSE(w.isClosed());
}

TEST_F(InstallWindow, InstallCreatesTwoLevelsCopiesRecordsAndEnds) {
  // makeTempDir gives an existing base, and the two levels below it do not exist, so the single
  // answer is spent on the one folder question and both levels must be created.
  const std::string base = makeTempDir("inst");
  const std::string folder = base + "/ログ/LOGVEN";
  answer({6});
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(folder));
  child<QCheckBox>(w, "CheckBoxST")->setChecked(true);
  child<QCheckBox>(w, "CheckBoxBkColor")->setChecked(false);
  child<QPushButton>(w, "Button3")->click();

  // Exactly one question, naming the whole new folder; a new folder holds nothing to replace, so
  // no replace question is asked.
  EXPECT_EQ(questions(), (std::vector<QString>{QString::fromStdString(folder + "\nフォルダーを作成します")}));
  for (const char* name : {"LOGVEN", "LOGVEN.TXT", "LOGVEN.HLP", "logven-help"})
    EXPECT_EQ(readFile(folder + "/" + name), readFile(source + name)) << name;
  EXPECT_FALSE(exists(folder + "/LOGVEN.GID"));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "/LOGVEN")).isExecutable());

  // BackColor is "0" because the standard-colour tick was cleared before the click;
  // UninstallString is the installed executable followed by /uninstall.
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "EXEPATH"), folder);
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Group"), "VELKO RODA32");
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version"), "11");
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "BackColor"), "0");
  EXPECT_EQ(value(RootKey::LocalMachine, kUninstall, "DisplayName"), "VELKO ログベン V1.1");
  EXPECT_EQ(value(RootKey::LocalMachine, kUninstall, "UninstallString"), folder + "/LOGVEN /uninstall");

  const std::string entry = readFile(groupEntry("VELKO RODA32"));
  // The item starts the installed copy, not the source, and names its icon by theme name rather
  // than by path.
  EXPECT_NE(entry.find("Exec=" + folder + "/LOGVEN\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Icon=logven\n"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("Categories="), std::string::npos) << entry;
  // The uninstall item beside it starts the installed program with /uninstall.
  const std::string uninstallEntry = readFile(shell + "/applications/VELKO RODA32/ログベン アンインスツール.desktop");
  EXPECT_NE(uninstallEntry.find("Exec=" + folder + "/LOGVEN /uninstall\n"), std::string::npos) << uninstallEntry;
  EXPECT_EQ(uninstallEntry.find("Categories="), std::string::npos) << uninstallEntry;
  // The group is a sub-menu of the desktop's menu, listing both items.
  const std::string menu = readFile(shell + "/menus/applications-merged/progman-VELKO RODA32.menu");
  EXPECT_NE(menu.find("<Filename>VELKO RODA32-ログベン.desktop</Filename>"), std::string::npos) << menu;
  EXPECT_NE(menu.find("<Filename>VELKO RODA32-ログベン アンインスツール.desktop</Filename>"), std::string::npos)
      << menu;
  EXPECT_TRUE(exists(shell + "/desktop-directories/progman-VELKO RODA32.directory"));
  // Only the program's own item goes to autostart, because CheckBoxST was ticked; the uninstall
  // item is never put there.
  EXPECT_TRUE(exists(shell + "/autostart/ログベン.desktop"));
  EXPECT_FALSE(exists(shell + "/autostart/ログベン アンインスツール.desktop"));
  // The icon the items name is in the icon theme.
  ASSERT_FALSE(setup::ProgramIconFiles().empty());
  for (const std::string& icon : setup::ProgramIconFiles()) EXPECT_TRUE(exists(shell + "/icons/" + icon)) << icon;

  // The success message is the only one, and it names the group the items went to; the window
  // closes after it.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], QStringLiteral("登録完了です。\n\n[ VELKO RODA32 ]\nグループに登録しました☆☆\nお疲れ様☆☆"));
  EXPECT_TRUE(w.isClosed());
}

TEST_F(InstallWindow, TypedGroupAndRelativeFolderAreUsedAsGiven) {
  const std::string base = makeTempDir("rel");
  // The relative "sub/LOGVEN" resolves against this current folder, and EXEPATH is stored as the
  // resulting absolute path; a group typed into the combo that does not exist yet is created.
  ASSERT_TRUE(platform::setCurrentFolder(base));
  answer({6});
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  child<QLineEdit>(w, "Edit1")->setText("sub/LOGVEN");
  child<QComboBox>(w, "ComboBox1")->setEditText("My Tools");
  child<QPushButton>(w, "Button3")->click();
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "EXEPATH"), base + "/sub/LOGVEN");
  EXPECT_TRUE(exists(base + "/sub/LOGVEN/LOGVEN"));
  EXPECT_TRUE(exists(groupEntry("My Tools")));
  EXPECT_TRUE(w.isClosed());
}

TEST_F(InstallWindow, LeadingTildeIsTheHomeFolderAndALongFolderShowsItsStart) {
  answer({6});
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  auto* edit = child<QLineEdit>(w, "Edit1");
  // Cursor at 0 keeps a long default folder scrolled to its start.
  EXPECT_EQ(edit->cursorPosition(), 0);  // the start of the default folder is what shows
  edit->setText("~/LOGVEN2");
  child<QPushButton>(w, "Button3")->click();
  // A leading ~ expands to QDir::homePath(); the check at the end makes sure no folder literally
  // named "~" was made in the current folder instead.
  const std::string home = QDir::homePath().toStdString();
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "EXEPATH"), home + "/LOGVEN2");
  EXPECT_TRUE(exists(home + "/LOGVEN2/LOGVEN"));
  EXPECT_FALSE(exists(platform::currentFolder() + "/~"));
  EXPECT_TRUE(w.isClosed());
}

TEST_F(InstallWindow, InstallIntoAnotherGroupTakesTheItemsOutOfTheOldOne) {
  const std::string first = makeTempDir("first") + "/LOGVEN";
  answer({6});
  {
    TLOGVEN_SETUP w(program(), RunMode::Normal);
    child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(first));
    child<QComboBox>(w, "ComboBox1")->setEditText("Old Group");
    child<QPushButton>(w, "Button3")->click();
  }
  ASSERT_TRUE(exists(groupEntry("Old Group")));
  // Another program's item keeps the old group alive; only this program's items leave it. An item of
  // the same title that starts another program is not the program's.
  platform::ProgramManager& menu = platform::programManager();
  menu.addItem("Old Group", {"他のソフト", {"/usr/bin/other"}, {}});
  menu.createGroup("Mine");
  menu.addItem("Mine", {"ログベン", {"/usr/bin/other"}, {}});
  answer({6});
  // The second install keeps the stored folder and changes only the group: both program items
  // leave the old group, the other program's item keeps it in place, and Mine's look-alike item
  // stays.
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  child<QComboBox>(w, "ComboBox1")->setEditText("新しいグループ");
  child<QPushButton>(w, "Button3")->click();
  EXPECT_FALSE(exists(groupEntry("Old Group")));
  EXPECT_FALSE(exists(shell + "/applications/Old Group/ログベン アンインスツール.desktop"));
  EXPECT_TRUE(exists(shell + "/applications/Old Group/他のソフト.desktop"));
  EXPECT_TRUE(exists(groupEntry("Mine")));
  EXPECT_TRUE(exists(groupEntry("新しいグループ")));
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Group"), "新しいグループ");
}

TEST_F(InstallWindow, InstallingIntoItsOwnFolderCopiesNothingButRecords) {
  // A copy would put a new file in place of each (it renames a new file onto the name).
  const auto inode = std::filesystem::status(source + "LOGVEN.HLP").type();
  struct stat before {};
  ASSERT_EQ(::stat((source + "LOGVEN.HLP").c_str(), &before), 0);
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(source));
  child<QPushButton>(w, "Button3")->click();
  struct stat after {};
  ASSERT_EQ(::stat((source + "LOGVEN.HLP").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(inode, std::filesystem::file_type::regular);
  // The folder already exists and holds the program's own files, so no folder question and no
  // replace question are asked.
  EXPECT_TRUE(questions().empty());
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version"), "11");
  // EXEPATH is stored without the trailing separator the field text carried.
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "EXEPATH"), source.substr(0, source.size() - 1));
  EXPECT_TRUE(exists(groupEntry("VELKO RODA32")));
  EXPECT_TRUE(w.isClosed());
}

// Started again from a folder that an uninstall ended half-way left with the program alone, the
// installer does not call that an install: it names the missing file and records nothing.
TEST_F(InstallWindow, InstallingIntoItsOwnHalfEmptiedFolderIsRefused) {
  // With the read-me gone from the program's own folder, the same own-folder install that the test
  // above accepts is refused: nothing is recorded and the window stays open.
  QFile::remove(QString::fromStdString(source + "LOGVEN.TXT"));
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  w.show();
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(source));
  child<QPushButton>(w, "Button3")->click();
  EXPECT_EQ(messages(), std::vector<QString>{QString::fromStdString("LOGVEN.TXT\nファイルが見つかりません・・・\n[ " +
                                                                    source.substr(0, source.size() - 1) +
                                                                    " ]\nには、インスツール出来ません。")});
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version"), "");
  EXPECT_FALSE(keyExists(RootKey::LocalMachine, kUninstall));
  EXPECT_FALSE(exists(groupEntry("VELKO RODA32")));
  EXPECT_FALSE(w.isClosed());
}

// After a refusal the focus is back where the user was: Enter on "設定" refused for its group name
// presses "設定" again, not "中止" (the next button, which hiding "設定" handed the focus to).
TEST_F(InstallWindow, FocusGoesBackAfterARefusal) {
  // The window is shown and made active so that focus and key events behave as they do for a user;
  // the assertion proves Button3 held focus before the first press.
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QApplication::processEvents();
  child<QComboBox>(w, "ComboBox1")->setEditText("ソフト/ログ");
  auto* install = child<QPushButton>(w, "Button3");
  install->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), install);
  // Each Enter goes to whichever widget holds focus at that moment. If focus stayed on the next
  // button after the first refusal, the second press would act on that button and close the
  // window.
  for (int press = 0; press < 2; ++press) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    ASSERT_NE(w.focusWidget(), nullptr);
    QApplication::sendEvent(w.focusWidget(), &enter);
    QApplication::processEvents();
    EXPECT_EQ(w.focusWidget(), install) << press;
  }
  EXPECT_FALSE(w.isClosed());
  for (const QString& text : messages()) EXPECT_TRUE(text.startsWith("[ ソフト/ログ ]")) << text.toStdString();
  EXPECT_EQ(messages().size(), 2u);
}

// A folder that holds files of the program's names that are not the program's own is the user's:
// they are replaced only after a yes; a link there is replaced, and what it points at stays.
TEST_F(InstallWindow, UsersFilesOfTheProgramsNamesAreReplacedOnlyAfterAYes) {
  // The decline (7) runs first, then the yes (6), each after a fresh SetUp with new temp folders,
  // so the second run never sees the first run's files.
  for (const int answerGiven : {7, 6}) {
    SetUp();
    const std::string folder = makeTempDir("mydocs") + "/";
    const std::string elsewhere = makeTempDir("elsewhere") + "/LOGVEN.HLP";
    writeFile(folder + "LOGVEN.TXT", "the user's own notes");
    writeFile(elsewhere, "the user's own help");
    // LOGVEN.HLP is a link to a file outside the folder; both names appear in the one question, in
    // that order.
    std::filesystem::create_symlink(elsewhere, folder + "LOGVEN.HLP");
    answer({answerGiven});
    TLOGVEN_SETUP w(program(), RunMode::Normal);
    w.show();
    child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(folder));
    child<QPushButton>(w, "Button3")->click();
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0], QString::fromStdString("[ " + folder.substr(0, folder.size() - 1) +
                                                     " ]\nには、既に同じ名前のファイルがあります。\n"
                                                     "LOGVEN.TXT、LOGVEN.HLP\n置き換えて、よろしいですか？？？"));
    // Whatever the answer, the file the link pointed at keeps its content; on yes, only the link
    // is replaced by a regular copy.
    EXPECT_EQ(readFile(elsewhere), "the user's own help");
    // On no, nothing is copied, not even the executable, nothing is recorded and the window stays
    // open for another try.
    if (answerGiven == 7) {
      EXPECT_EQ(readFile(folder + "LOGVEN.TXT"), "the user's own notes");
      EXPECT_TRUE(std::filesystem::is_symlink(folder + "LOGVEN.HLP"));
      EXPECT_FALSE(exists(folder + "LOGVEN"));
      EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version"), "");
      EXPECT_FALSE(w.isClosed());
    } else {
      EXPECT_EQ(readFile(folder + "LOGVEN.TXT"), "readme");
      EXPECT_FALSE(std::filesystem::is_symlink(folder + "LOGVEN.HLP"));
      EXPECT_EQ(readFile(folder + "LOGVEN.HLP"), "<html>help</html>");
      EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version"), "11");
    }
  }
}

// Installed again into another folder, the program leaves nothing in the last one: its files go,
// the lists move along, and the emptied folder goes.
TEST_F(InstallWindow, InstallIntoAnotherFolderTakesTheProgramOutOfTheLastOne) {
  // Builds a former install holding the shipped files plus LOGVEN$$.TXT and the list file; only
  // EXEPATH in the store points at it.
  const std::string older = makeTempDir("older") + "/VuVIRU32/LOGVEN/";
  for (const char* name : {"LOGVEN", "LOGVEN.TXT", "LOGVEN.HLP", "logven-help", "LOGVEN$$.TXT"})
    writeFile(older + name, readFile(source + (std::string(name) == "LOGVEN$$.TXT" ? "LOGVEN.TXT" : name)));
  writeFile(older + "LOGVE_M0.LST", "registered files");
  platform::settingsStore().writeValue(RootKey::CurrentUser, kSettings, "EXEPATH", older.substr(0, older.size() - 1));
  const std::string folder = makeTempDir("newer") + "/LOGVEN/";
  answer({6});
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(folder));
  child<QPushButton>(w, "Button3")->click();
  EXPECT_TRUE(w.isClosed());
  // The list file moves to the new folder with its content unchanged.
  EXPECT_EQ(readFile(folder + "LOGVE_M0.LST"), "registered files");
  EXPECT_FALSE(exists(older.substr(0, older.size() - 1)));
  // older ends in "/VuVIRU32/LOGVEN/"; cutting 8 characters removes "/LOGVEN/" and leaves the
  // VuVIRU32 folder.
  EXPECT_FALSE(exists(older.substr(0, older.size() - 8)));  // VuVIRU32, emptied, goes too

  // The folder the installer runs from stays, even when it was the last install's.
  SetUp();
  platform::settingsStore().writeValue(RootKey::CurrentUser, kSettings, "EXEPATH", source.substr(0, source.size() - 1));
  answer({6});
  TLOGVEN_SETUP again(program(), RunMode::Normal);
  child<QLineEdit>(again, "Edit1")->setText(QString::fromStdString(makeTempDir("third") + "/LOGVEN"));
  child<QPushButton>(again, "Button3")->click();
  EXPECT_TRUE(again.isClosed());
  for (const char* name : {"LOGVEN", "LOGVEN.TXT", "LOGVEN.HLP", "logven-help"})
    EXPECT_TRUE(exists(source + name)) << name;
}

// Refusals: each returns to idle with its message (or none) and leaves what was done before.
struct Refusal {
  // One refusal case: prepare alters the window or the folders after the target is set, answers
  // feed the questions, and the two flags say whether the target folder and its executable exist
  // afterwards.
  const char* what;
  std::function<void(QWidget&, const std::string& folder, const std::string& source)> prepare;
  std::vector<int> answers;
  QString message;  // empty: no message
  bool folderCreated;
  bool exeCopied;
  // Gives gtest the case's what text to print for the parameter in failure output.
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }
};

class InstallRefusal : public SetupFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(InstallRefusal, BackToIdle) {
  const Refusal& r = GetParam();
  // Two levels below a fresh temp dir, so an accepted folder question must create both.
  const std::string folder = makeTempDir("ref") + "/a/b";
  answer(r.answers);
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  w.show();
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(folder));
  r.prepare(w, folder, source);
  // Boxes shown while the window was built or prepared are dropped, so only those caused by the
  // click are checked.
  boxwatch::ClearRecordedBoxes();
  child<QPushButton>(w, "Button3")->click();

  const auto shown = messages();
  if (r.message.isEmpty())
    EXPECT_TRUE(shown.empty()) << r.what;
  else
    EXPECT_EQ(shown, std::vector<QString>{r.message}) << r.what;
  EXPECT_EQ(exists(folder), r.folderCreated) << r.what;
  EXPECT_EQ(exists(folder + "/LOGVEN"), r.exeCopied) << r.what;
  EXPECT_FALSE(keyExists(RootKey::LocalMachine, kUninstall)) << r.what;
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version"), "") << r.what;
  EXPECT_FALSE(w.isClosed()) << r.what;
  // Button3 visible again shows that the window went back to idle instead of staying busy.
  EXPECT_TRUE(child<QPushButton>(w, "Button3")->isVisible()) << r.what;
  // Nothing reached the desktop's menu.
  for (const char* menuFolder : {"/applications", "/menus", "/desktop-directories", "/icons"})
    EXPECT_FALSE(exists(shell + menuFolder)) << r.what << menuFolder;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallRefusal,
    ::testing::Values(
        Refusal{"no group",
                [](QWidget& w, const std::string&, const std::string&) {
                  // An empty group is refused before the folder question is asked, so no folder is
                  // made.
                  w.findChild<QComboBox*>("ComboBox1")->setEditText("");
                },
                {6},
                QStringLiteral("グループ名を設定して下さい。"),
                false,
                false},
        Refusal{"group name with a slash",
                [](QWidget& w, const std::string&, const std::string&) {
                  w.findChild<QComboBox*>("ComboBox1")->setEditText("ソフト/ログ");
                },
                {6},
                QStringLiteral("[ ソフト/ログ ]\nこのグループ名は使えません。\n"
                               "「/」や制御文字を含む名前、長すぎる名前、「.」「..」は、グループ名にできません。"),
                false,
                false},
        Refusal{"group name ..",
                [](QWidget& w, const std::string&, const std::string&) {
                  // ".." is refused with the same message as a name that contains a slash.
                  w.findChild<QComboBox*>("ComboBox1")->setEditText("..");
                },
                {6},
                QStringLiteral("[ .. ]\nこのグループ名は使えません。\n"
                               "「/」や制御文字を含む名前、長すぎる名前、「.」「..」は、グループ名にできません。"),
                false,
                false},
        Refusal{"no folder",
                [](QWidget& w, const std::string&, const std::string&) { w.findChild<QLineEdit*>("Edit1")->clear(); },
                {6},
                QStringLiteral("フォルダーを設定して下さい。"),
                false,
                false},
        Refusal{
            "the root alone names no folder",
            [](QWidget& w, const std::string&, const std::string&) { w.findChild<QLineEdit*>("Edit1")->setText("/"); },
            {6},
            QStringLiteral("[  ]\nデータが不正です"),
            false,
            false},
        Refusal{"folder question declined",
                [](QWidget&, const std::string&, const std::string&) {},
                {7},
                QString(),
                false,
                false},
        Refusal{
            "the user's file of the program's name kept",
            [](QWidget&, const std::string& folder, const std::string&) { writeFile(folder + "/LOGVEN.TXT", "mine"); },
            {7},
            QString(),
            true,
            false},
        Refusal{"missing .TXT beside the executable",
                [](QWidget&, const std::string&, const std::string& source) {
                  // With the read-me gone from the source, the folder is created and the
                  // executable copied before the read-me's copy fails, so both flags are true and
                  // the partial copy stays.
                  QFile::remove(QString::fromStdString(source + "LOGVEN.TXT"));
                },
                {6},
                QStringLiteral("LOGVEN.TXT\nファイルのコピーに失敗しました・・・"),
                true,
                true}));

TEST_F(InstallWindow, LevelThatCannotBeCreatedIsNamed) {
  // A regular file stands where a folder level should be; the message names that level (base/a),
  // not the full target.
  const std::string base = makeTempDir("blocked");
  writeFile(base + "/a", "a file, not a folder");
  answer({6});
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(base + "/a/b"));
  child<QPushButton>(w, "Button3")->click();
  EXPECT_EQ(messages(),
            std::vector<QString>{QString::fromStdString("[ " + base + "/a ]\nフォルダーの作成に失敗しました・・・")});
  EXPECT_FALSE(w.isClosed());
}

TEST_F(InstallWindow, StoreThatCannotBeWrittenIsReportedNotLeftBusy) {
  // Finds nothing and fails every write: the install gets as far as copying, then ends with the
  // store failure as its only message and returns to idle.
  struct ReadOnlyStore : platform::SettingsStore {
    bool keyExists(RootKey, const std::string&) override { return false; }
    bool createKey(RootKey, const std::string&) override { return false; }
    std::optional<std::string> readValue(RootKey, const std::string&, const std::string&) override { return {}; }
    bool writeValue(RootKey, const std::string&, const std::string&, const std::string&) override { return false; }
    bool deleteValue(RootKey, const std::string&, const std::string&) override { return false; }
    bool deleteKey(RootKey, const std::string&) override { return false; }
    std::vector<std::string> subkeyNames(RootKey, const std::string&) override { return {}; }
    std::vector<std::string> valueNames(RootKey, const std::string&) override { return {}; }
  };
  platform::setSettingsStore(std::make_unique<ReadOnlyStore>());
  const std::string folder = makeTempDir("ro") + "/LOGVEN";
  answer({6});
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  w.show();
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(folder));
  child<QPushButton>(w, "Button3")->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("レジストリーへの書き込みに失敗しました・・・")))
      << messages()[0].toStdString();
  EXPECT_TRUE(exists(folder + "/LOGVEN"));  // the copied files stay
  EXPECT_FALSE(w.isClosed());
  EXPECT_TRUE(child<QPushButton>(w, "Button3")->isVisible());
}

TEST_F(InstallWindow, UnknownStartupGroupIsReportedAndTheInstallGoesOn) {
  // An empty startup group name makes the autostart item fail with its own message, shown first;
  // the second message is the completion, and Version is still recorded.
  platform::setShellFolders(std::make_unique<TestShellFolders>(shell, ""));
  const std::string folder = makeTempDir("st") + "/LOGVEN";
  answer({6});
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(folder));
  child<QCheckBox>(w, "CheckBoxST")->setChecked(true);
  child<QPushButton>(w, "Button3")->click();
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0], QStringLiteral("ｱｲｺﾝ:スタートアップグループが不明ですので アイコン登録出来ません"));
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version"), "11");
  EXPECT_TRUE(w.isClosed());
}

TEST_F(InstallWindow, CancelReportsAndClosesWithoutWriting) {
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  // Cancel writes no settings key at all, not even one holding empty values.
  child<QPushButton>(w, "Button2")->click();
  EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("インスツールを中止します。")});
  EXPECT_FALSE(keyExists(RootKey::CurrentUser, kSettings));
  EXPECT_TRUE(w.isClosed());
}

TEST_F(InstallWindow, EnterInstallsAndEscapeCancels) {
  struct Case {
    int key;
    const char* focus;
    bool installed;
  } cases[] = {{Qt::Key_Return, "Edit1", true},
               {Qt::Key_Enter, "ComboBox1", true},
               {Qt::Key_Escape, "Edit1", false},
               {Qt::Key_Return, "Button2", false}};
  for (const auto& c : cases) {
    // SetUp runs again for each case, resetting the store, the recorded boxes and the shell
    // folders.
    SetUp();
    answer({6});
    TLOGVEN_SETUP w(program(), RunMode::Normal);
    w.show();
    child<QLineEdit>(w, "Edit1")->setText(QString::fromStdString(makeTempDir("key") + "/LOGVEN"));
    QWidget* target = child<QWidget>(w, c.focus);
    // For the combo, the key is sent to its line edit, which holds the typing focus.
    if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
    target->setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    EXPECT_TRUE(w.isClosed()) << c.key << c.focus;
    EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Version") == "11", c.installed) << c.key << c.focus;
    if (!c.installed) {
      EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("インスツールを中止します。")});
    }
  }
}

TEST_F(InstallWindow, StandardColourTickDecidesTheFieldBackground) {
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  auto* tick = child<QCheckBox>(w, "CheckBoxBkColor");
  auto* edit = child<QLineEdit>(w, "Edit1");
  auto* combo = child<QComboBox>(w, "ComboBox1");
  // The tick starts on (see the creation test), so the first click turns it off.
  tick->click();  // off: the fields take the window's colour
  EXPECT_EQ(edit->palette().color(QPalette::Base), w.palette().color(QPalette::Window));
  EXPECT_EQ(combo->palette().color(QPalette::Base), w.palette().color(QPalette::Window));
  tick->click();  // on: the system's window colour
  EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST_F(InstallWindow, BrowseTakesTheChosenFolderAndKeepsTheFieldOnCancel) {
  QString startedIn;
  // The hook stands in for the folder browser: it receives the starting folder in e.text and
  // returns the choice; an empty QString means cancel, which leaves the field as it was.
  boxwatch::SetFolderHook([&](const boxwatch::BoxEvent& e) -> std::optional<QString> {
    startedIn = e.text;
    return QStringLiteral("/chosen/place");
  });
  TLOGVEN_SETUP w(program(), RunMode::Normal);
  auto* edit = child<QLineEdit>(w, "Edit1");
  child<QPushButton>(w, "Button1")->click();
  EXPECT_EQ(edit->text(), "/chosen/place");
  boxwatch::SetFolderHook([](const boxwatch::BoxEvent&) -> std::optional<QString> { return QString(); });
  child<QPushButton>(w, "Button1")->click();
  EXPECT_EQ(edit->text(), "/chosen/place");
}

// A folder whose name is not UTF-8 (表 in Shift-JIS: 0x95 0x5C, whose second byte is the code of
// "\\"), chosen in the browser: the field shows it readably, and the install goes into its bytes,
// with a folder typed below it too. The next installer offers the stored folder readably again.
TEST_F(InstallWindow, FolderNamedInShiftJisIsShownReadablyAndInstalledIntoByItsBytes) {
  const std::string base = makeTempDir("sjis");
  const std::string chosen = base + "/\x95\x5c";
  ASSERT_TRUE(std::filesystem::create_directory(chosen));
  const QString shown = QString::fromStdString(base) + QStringLiteral("/表");
  // pathAsText turns the raw bytes into the text the browser returns; the field must then show the
  // decoded name, not the bytes.
  boxwatch::SetFolderHook(
      [&](const boxwatch::BoxEvent&) -> std::optional<QString> { return platform::pathAsText(chosen); });
  answer({6});
  {
    TLOGVEN_SETUP w(program(), RunMode::Normal);
    auto* edit = child<QLineEdit>(w, "Edit1");
    child<QPushButton>(w, "Button1")->click();
    EXPECT_EQ(edit->text(), shown);
    edit->setText(shown + "/LOGVEN");
    child<QPushButton>(w, "Button3")->click();
    EXPECT_EQ(questions(), (std::vector<QString>{shown + QStringLiteral("/LOGVEN\nフォルダーを作成します")}));
    EXPECT_TRUE(w.isClosed());
  }
  // The files landed in the folder with the raw-byte name, and the store keeps that byte path.
  const std::string folder = chosen + "/LOGVEN";
  EXPECT_EQ(readFile(folder + "/LOGVEN"), readFile(source + "LOGVEN"));
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "EXEPATH"), folder);
  EXPECT_EQ(value(RootKey::LocalMachine, kUninstall, "UninstallString"), folder + "/LOGVEN /uninstall");
  // Nothing went to a folder named after what the field showed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base), std::filesystem::directory_iterator()), 1);

  // The stored folder as the next start offers it, and the browser starts there.
  QString startedIn;
  // This time the hook only records where the browser starts, then cancels.
  boxwatch::SetFolderHook([&](const boxwatch::BoxEvent& e) -> std::optional<QString> {
    startedIn = e.text;
    return QString();
  });
  TLOGVEN_SETUP again(program(), RunMode::Normal);
  auto* edit = child<QLineEdit>(again, "Edit1");
  EXPECT_EQ(edit->text(), shown + "/LOGVEN");
  child<QPushButton>(again, "Button1")->click();
  // pathFromText turns the browser's starting text back into bytes, which must equal the stored
  // byte path.
  EXPECT_EQ(platform::pathFromText(startedIn), folder);
  edit->setText("/elsewhere");
  // Button4 restores the readable form of the stored folder, not its raw bytes.
  child<QPushButton>(again, "Button4")->click();
  EXPECT_EQ(edit->text(), shown + "/LOGVEN");
}

}  // namespace
}  // namespace logven::testing
