// The uninstall and the refusal of an uninstall in this process, up to the start of the
// self-removal copy, which a recording launcher stands in for here.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <filesystem>

#include "SetupFixture.h"
#include "TempHome.h"
#include "app/StartupChoice.h"
#include "platform/DesktopApplication.h"
#include "platform/Launcher.h"
#include "platform/SettingsStore.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"
#include "progman/ProgmanCommands.h"
#include "setup/ProgramIcons.h"
#include "setup/TLOGVEN_SETUP.h"

namespace logven::testing {
namespace {

using platform::RootKey;
const std::string kVendor = "Software\\VELKO RODA32";
const std::string kSettings = "Software\\VELKO RODA32\\LOGVEN";
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN";
const std::string kHandOver = "Software\\Unin_VELKO RODA32";

bool exists(const std::string& path) {
  return QFileInfo::exists(QString::fromStdString(path));
}

struct RecordingLauncher : platform::Launcher {
  RecordingLauncher(std::vector<platform::ProgramStart>* starts, platform::LaunchResult result)
      : starts_(starts), result_(result) {}
  platform::LaunchResult start(const platform::ProgramStart& what) override {
    starts_->push_back(what);
    return result_;
  }
  std::vector<platform::ProgramStart>* starts_;
  platform::LaunchResult result_;
};

class Uninstall : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    for (const char* name :
         {"LOGVEN.GID", "logven-notepad", "logven-reg", "LOGVE_M0.LST", "LOGVE_KH.LST", "LOGVEN$$.TXT"})
      writeFile(source + name, "x");
    auto& store = platform::settingsStore();
    store.writeValue(RootKey::CurrentUser, kSettings, "EXEPATH", source.substr(0, source.size() - 1));
    store.writeValue(RootKey::CurrentUser, kSettings, "Group", "VELKO RODA32");
    store.writeValue(RootKey::CurrentUser, kSettings, "Version", "11");
    store.writeValue(RootKey::CurrentUser, kSettings, "Editor", "vi");
    store.writeValue(RootKey::LocalMachine, kUninstall, "DisplayName", "VELKO ログベン V1.1");
    platform::ProgramManager& menu = platform::programManager();
    for (const char* group : {"VELKO RODA32", platform::kStartupGroupName}) {
      menu.createGroup(group);
      menu.addItem(group, ProgramMenuItem(source + "LOGVEN", "ログベン"));
    }
    menu.addItem("VELKO RODA32", UninstallMenuItem(source + "LOGVEN", "ログベン"));
    setup::InstallProgramIcons(shell + "/icons");
    // The desktop icon, as the main window makes it: a copy of the group's entry.
    writeFile(shell + "/Desktop/ログベン.desktop", readFile(groupEntry("VELKO RODA32")));
    uninstaller = platform::windowsFolder() + "/unin_velko000";
    QFile::remove(QString::fromStdString(uninstaller));
    platform::setLauncher(std::make_unique<RecordingLauncher>(&launched, platform::LaunchResult::Started));
  }

  // Creates the window in the given mode and lets its timers run until it closes.
  void run(RunMode runMode) {
    TLOGVEN_SETUP w(program(), runMode);
    QEventLoop loop;
    QObject::connect(&w, &TLOGVEN_SETUP::closed, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(w.isClosed());
    EXPECT_FALSE(w.isVisible());
    caption = w.windowTitle();
  }

  bool installedStateIntact() {
    return exists(source + "LOGVEN.TXT") && exists(source + "LOGVE_M0.LST") && exists(groupEntry("VELKO RODA32")) &&
           value(RootKey::CurrentUser, kSettings, "Version") == "11" && keyExists(RootKey::LocalMachine, kUninstall);
  }

  std::string uninstaller;
  std::vector<platform::ProgramStart> launched;
  QString caption;
};

TEST_F(Uninstall, YesToEveryQuestionRemovesAllAndStartsTheCopy) {
  // The file dialog's recent folders, which Qt keeps with the program's settings.
  const std::string qtSettings = platform::qtSettingsFolder() + "/QtProject.conf";
  writeFile(qtSettings, "[FileDialog]\nhistory=/home\n");
  answer({6, 6, 6});
  run(RunMode::Uninstall);
  EXPECT_FALSE(exists(qtSettings));
  EXPECT_EQ(
      questions(),
      (std::vector<QString>{
          QStringLiteral("VELKO ログベン V1.1\nを、ｱﾝｲﾝｽﾂｰﾙしてよろしいですか？？？"),
          QStringLiteral("アイコン／TXTﾌｧｲﾙの削除を終了しました。\n登録ファイル一覧も削除して、よろしいですか？？？"),
          QStringLiteral("当ソフトのレジストリー情報も削除してよろしいですか？？")}));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(caption, QStringLiteral("ログベン V1．1 アンインスツール"));

  EXPECT_FALSE(keyExists(RootKey::LocalMachine, kUninstall));
  EXPECT_FALSE(exists(groupEntry("VELKO RODA32")));
  EXPECT_FALSE(exists(shell + "/autostart/ログベン.desktop"));
  EXPECT_FALSE(exists(shell + "/Desktop/ログベン.desktop"));
  // The emptied group goes with its sub-menu, the icon with its theme folders, and no empty key
  // path of the install stays in the store.
  for (const char* gone : {"/applications", "/autostart", "/menus", "/desktop-directories", "/icons"})
    EXPECT_FALSE(exists(shell + gone)) << gone;
  EXPECT_TRUE(platform::settingsStore().subkeyNames(RootKey::LocalMachine, "").empty());
  for (const char* gone : {"LOGVEN.TXT", "LOGVEN.HLP", "LOGVEN.GID", "logven-help", "logven-notepad", "logven-reg",
                           "LOGVE_M0.LST", "LOGVE_KH.LST", "LOGVEN$$.TXT"})
    EXPECT_FALSE(exists(source + gone)) << gone;
  EXPECT_TRUE(exists(source + "LOGVEN"));  // left to the copy
  EXPECT_FALSE(keyExists(RootKey::CurrentUser, kSettings));
  EXPECT_FALSE(keyExists(RootKey::CurrentUser, kVendor));

  EXPECT_EQ(QFileInfo(QString::fromStdString(uninstaller)).size(),
            QFileInfo(QString::fromStdString(platform::executablePath())).size());
  EXPECT_EQ(value(RootKey::CurrentUser, kHandOver, "File"), source + "LOGVEN");
  EXPECT_EQ(value(RootKey::Users, ".Default\\" + kHandOver, "Title"), "ログベン V1．1 アンインスツール");
  EXPECT_TRUE(platform::settingsStore().readValue(RootKey::CurrentUser, kHandOver, "RmDir").has_value());
  EXPECT_EQ(launched, (std::vector<platform::ProgramStart>{{uninstaller, {"/DeleteFile"}, {}}}));
  EXPECT_EQ(platform::currentFolder(), platform::windowsFolder());
}

// The program's folder may be named in Shift-JIS (表: 0x95 0x5C): its files go by their bytes.
TEST_F(Uninstall, FilesInAFolderNamedInShiftJisAreDeleted) {
  const std::string folder = makeTempDir("sjis") + "/\x95\x5c/";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::vector<std::string> files{"LOGVEN.TXT", "LOGVEN.HLP", "logven-help", "LOGVE_M0.LST", "LOGVEN$$.TXT"};
  for (const std::string& name : files) writeFile(folder + name, "x");
  writeFile(folder + "LOGVEN", "exe");
  exePath = folder + "LOGVEN";
  platform::settingsStore().writeValue(RootKey::CurrentUser, kSettings, "EXEPATH", folder.substr(0, folder.size() - 1));
  answer({6, 6, 7});
  run(RunMode::Uninstall);
  for (const std::string& name : files) EXPECT_FALSE(std::filesystem::exists(folder + name)) << name;
  EXPECT_TRUE(std::filesystem::exists(folder + "LOGVEN"));  // left to the copy
  EXPECT_EQ(launched, (std::vector<platform::ProgramStart>{{uninstaller, {"/DeleteFile"}, {}}}));
}

TEST_F(Uninstall, DecliningTheFirstQuestionChangesNothing) {
  answer({7});
  run(RunMode::Uninstall);
  EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("ｱﾝｲﾝｽﾂｰﾙを中止しました。")});
  EXPECT_TRUE(installedStateIntact());
  EXPECT_TRUE(exists(shell + "/Desktop/ログベン.desktop"));
  EXPECT_TRUE(exists(shell + "/applications/VELKO RODA32/ログベン アンインスツール.desktop"));
  for (const std::string& icon : setup::ProgramIconFiles()) EXPECT_TRUE(exists(shell + "/icons/" + icon)) << icon;
  EXPECT_TRUE(launched.empty());
  EXPECT_FALSE(keyExists(RootKey::CurrentUser, kHandOver));
}

TEST_F(Uninstall, NoToListsAndRegistryKeepsThemButNotTheVersion) {
  answer({6, 7, 7});
  run(RunMode::Uninstall);
  EXPECT_TRUE(exists(source + "LOGVE_M0.LST"));
  EXPECT_TRUE(exists(source + "LOGVE_KH.LST"));
  EXPECT_FALSE(exists(source + "LOGVEN$$.TXT"));
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Group"), "VELKO RODA32");
  EXPECT_EQ(value(RootKey::CurrentUser, kSettings, "Editor"), "vi");
  EXPECT_FALSE(platform::settingsStore().readValue(RootKey::CurrentUser, kSettings, "Version").has_value());
  EXPECT_EQ(launched.size(), 1u);
}

TEST_F(Uninstall, CommonParentKeyStaysWhileSomethingElseLivesInIt) {
  struct Case {
    const char* what;
    std::string key, name;
  } cases[] = {{"another program's key", kVendor + "\\OTHER", "x"}, {"a value of its own", kVendor, "note"}};
  for (const auto& c : cases) {
    SetUp();
    platform::settingsStore().writeValue(RootKey::CurrentUser, c.key, c.name, "1");
    answer({6, 6, 6});
    run(RunMode::Uninstall);
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, kSettings)) << c.what;
    EXPECT_EQ(value(RootKey::CurrentUser, c.key, c.name), "1") << c.what;
  }
}

TEST_F(Uninstall, CopyThatCannotBeStartedIsReportedAndTheHandOverWithdrawn) {
  platform::setLauncher(std::make_unique<RecordingLauncher>(&launched, platform::LaunchResult::NotFound));
  answer({6, 6, 6});
  run(RunMode::Uninstall);
  EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("1ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ｱﾝｲﾝｽﾂｰﾙｿﾌﾄの起動に失敗しました")});
  EXPECT_FALSE(keyExists(RootKey::CurrentUser, kHandOver));
  EXPECT_TRUE(exists(source + "LOGVEN"));
}

// The Windows folder cannot be made (a file stands where the data folder should be): the copy could
// not be put in place, so the uninstall says so before it removes anything.
TEST_F(Uninstall, NoWindowsFolderIsReportedBeforeAnythingIsRemoved) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  const std::string blocked = makeTempDir("nodata") + "/file";
  writeFile(blocked, "x");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(blocked + "/share"));
  answer({6, 6, 6});
  run(RunMode::Uninstall);
  qputenv("XDG_DATA_HOME", saved);
  EXPECT_EQ(messages(), std::vector<QString>{QString::fromStdString(
                            "ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：\n[ " + blocked +
                            " ]\nに書き込めないため、ｱﾝｲﾝｽﾂｰﾙ出来ません。\n何も削除していません。")});
  EXPECT_TRUE(installedStateIntact());
  EXPECT_TRUE(launched.empty());
  EXPECT_FALSE(keyExists(RootKey::CurrentUser, kHandOver));
}

// The copy is the running program byte for byte: a copy that a kill left short, one of another
// build of the same size, or an empty one is replaced; a link at its name is replaced, and what it
// points at stays.
TEST_F(Uninstall, ExistingCopyIsReplacedUnlessItIsTheRunningProgram) {
  const std::string running = readFile(platform::executablePath());
  const struct {
    const char* what;
    std::string existing;
  } cases[] = {{"empty", ""},
               {"cut short", running.substr(0, running.size() / 2)},
               {"another build", std::string(running.size(), 'u')},
               {"the same", running}};
  for (const auto& c : cases) {
    SetUp();
    writeFile(uninstaller, c.existing);
    answer({6, 6, 6});
    run(RunMode::Uninstall);
    EXPECT_TRUE(readFile(uninstaller) == running) << c.what;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(uninstaller))) << c.what;
  }
  SetUp();
  const std::string elsewhere = makeTempDir("mine") + "/tool";
  writeFile(elsewhere, "the user's own program");
  std::filesystem::create_directories(std::filesystem::path(uninstaller).parent_path());
  std::filesystem::create_symlink(elsewhere, uninstaller);
  answer({6, 6, 6});
  run(RunMode::Uninstall);
  EXPECT_EQ(readFile(elsewhere), "the user's own program");
  EXPECT_FALSE(std::filesystem::is_symlink(uninstaller));
  EXPECT_TRUE(readFile(uninstaller) == running);
}

// Started from a copy of the program that is not the installed one, the uninstall says so and
// removes nothing: neither that copy's files nor the install.
TEST_F(Uninstall, ACopyThatIsNotTheInstalledProgramRemovesNothing) {
  const std::string other = makeTempDir("downloads") + "/";
  for (const char* name : {"LOGVEN", "LOGVEN.TXT", "logven-help", "LOGVE_M0.LST"}) writeFile(other + name, "x");
  exePath = other + "LOGVEN";
  answer({6, 6, 6});
  run(RunMode::Uninstall);
  EXPECT_EQ(messages(), std::vector<QString>{QString::fromStdString(
                            "ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：このLOGVENは、インスツールされたものではありません。\n[ " + other +
                            "LOGVEN ]\n\nｱﾝｲﾝｽﾂｰﾙは、インスツール先の\n[ " + source + "LOGVEN ]\nで行って下さい。")});
  EXPECT_TRUE(questions().empty());
  for (const char* name : {"LOGVEN", "LOGVEN.TXT", "logven-help", "LOGVE_M0.LST"})
    EXPECT_TRUE(exists(other + name)) << name;
  EXPECT_TRUE(installedStateIntact());
  EXPECT_TRUE(launched.empty());
}

// A store whose values were lost or spoilt (a group name that leaves its folder, an install folder
// that is no absolute path) makes the uninstall delete no file: the items that start the installed
// program are found in their group all the same, and nothing else goes.
TEST_F(Uninstall, SpoiltStoredValuesDeleteNoUsersFile) {
  const std::string mydocs = makeTempDir("mydocs") + "/";
  for (const char* name : {"LOGVEN", "LOGVEN.TXT", "LOGVE_M0.LST"}) writeFile(mydocs + name, "mine");
  auto& store = platform::settingsStore();
  store.writeValue(RootKey::CurrentUser, kSettings, "Group", "../../..");
  // The running program is not in that folder: it is not the installed one.
  store.writeValue(RootKey::CurrentUser, kSettings, "EXEPATH", mydocs.substr(0, mydocs.size() - 1));
  answer({6, 6, 6});
  run(RunMode::Uninstall);
  for (const char* name : {"LOGVEN", "LOGVEN.TXT", "LOGVE_M0.LST"}) EXPECT_EQ(readFile(mydocs + name), "mine") << name;
  EXPECT_TRUE(exists(source + "LOGVEN.TXT"));
  EXPECT_TRUE(launched.empty());

  // With the group lost, the items of the installed program still go.
  SetUp();
  store.deleteValue(RootKey::CurrentUser, kSettings, "Group");
  answer({6, 6, 6});
  run(RunMode::Uninstall);
  EXPECT_FALSE(exists(groupEntry("VELKO RODA32")));
  EXPECT_FALSE(exists(shell + "/applications/VELKO RODA32/ログベン アンインスツール.desktop"));
  for (const char* gone : {"/applications", "/autostart", "/menus", "/desktop-directories", "/icons"})
    EXPECT_FALSE(exists(shell + gone)) << gone;
  EXPECT_EQ(launched.size(), 1u);
}

TEST_F(Uninstall, RefusedWhileTheProgramRuns) {
  run(RunMode::UninstallRefused);
  EXPECT_EQ(messages(), std::vector<QString>{
                            QStringLiteral("ｱﾝｲﾝｽﾂｰﾙｴﾗｰ：ソフトが起動中です。\n終了しないとｱﾝｲﾝｽﾂｰﾙ出来ません。")});
  EXPECT_TRUE(questions().empty());
  EXPECT_TRUE(installedStateIntact());
  EXPECT_TRUE(launched.empty());
}

}  // namespace
}  // namespace logven::testing
