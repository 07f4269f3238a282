#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "TempHome.h"
#include "platform/DesktopMenu.h"
#include "platform/ProgramManager.h"
#include "platform/ShellFolders.h"

namespace logven::platform {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

std::string env(const char* name) {
  return qEnvironmentVariable(name).toStdString();
}

TEST(ShellFolders, FollowTheXdgFolders) {
  EXPECT_EQ(shellFolders().programs(), env("XDG_DATA_HOME") + "/applications");
  EXPECT_EQ(shellFolders().startup(), env("XDG_CONFIG_HOME") + "/autostart");
  EXPECT_EQ(shellFolders().desktop(), env("HOME") + "/Desktop");
  EXPECT_EQ(shellFolders().startupGroupName(), "スタートアップ");
  EXPECT_EQ(shellFolders().directoryFiles(), env("XDG_DATA_HOME") + "/desktop-directories");
  EXPECT_EQ(shellFolders().icons(), env("XDG_DATA_HOME") + "/icons");
  EXPECT_EQ(shellFolders().mergedMenus().front(), env("XDG_CONFIG_HOME") + "/menus/applications-merged");
}

// Each desktop reads the merged menus of its own root menu: the session's, and each one the system has.
TEST(ShellFolders, MergedMenusForEveryRootMenu) {
  const std::string system = testing::makeTempDir("xdg");
  fs::create_directories(system + "/menus");
  for (const char* menu : {"mate-applications.menu", "lxde-applications.menu", "mate-settings.menu"})
    testing::writeFile(system + "/menus/" + menu, "<Menu/>");
  const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS"), savedPrefix = qgetenv("XDG_MENU_PREFIX");
  qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString("/nonexistent:" + system));
  qputenv("XDG_MENU_PREFIX", "xfce-");
  const std::string menus = shellFolders().menus();
  EXPECT_EQ(shellFolders().mergedMenus(),
            (std::vector<std::string>{menus + "/applications-merged", menus + "/xfce-applications-merged",
                                      menus + "/lxde-applications-merged", menus + "/mate-applications-merged"}));
  qputenv("XDG_MENU_PREFIX", "lxde-");
  EXPECT_EQ(shellFolders().mergedMenus().size(), 3u);  // each folder once
  qputenv("XDG_CONFIG_DIRS", savedDirs);
  qputenv("XDG_MENU_PREFIX", savedPrefix);
}

TEST(ShellFolders, DesktopFolderAsTheDesktopFindsIt) {
  const struct {
    const char* what;
    const char* text;
    const char* folder;
  } cases[] = {
      {"home relative", "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n", "/home/u/デスクトップ"},
      {"absolute, among others", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"/data/desk/\"\n",
       "/data/desk"},
      {"escaped quote", "XDG_DESKTOP_DIR=\"$HOME/a\\\"b\"", "/home/u/a\"b"},
      {"the home itself", "XDG_DESKTOP_DIR=\"$HOME/\"", "/home/u"},
      {"relative is not meant", "XDG_DESKTOP_DIR=\"Desktop\"", ""},
      {"$HOMEWORK is not $HOME", "XDG_DESKTOP_DIR=\"$HOMEWORK\"", ""},
      {"unquoted", "XDG_DESKTOP_DIR=$HOME/Desktop", ""},
      {"none", "XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(desktopFolderFromUserDirs(c.text, "/home/u"), c.folder) << c.what;

  // The real service reads user-dirs.dirs of the configuration folder, else takes ~/Desktop.
  const std::string userDirs = env("XDG_CONFIG_HOME") + "/user-dirs.dirs";
  testing::writeFile(userDirs, "XDG_DESKTOP_DIR=\"$HOME/机\"\n");
  EXPECT_EQ(shellFolders().desktop(), env("HOME") + "/机");
  fs::remove(userDirs);
  EXPECT_EQ(shellFolders().desktop(), env("HOME") + "/Desktop");
}

bool send(const std::string& command) {
  auto conv = programManager().open("PROGMAN", "PROGMAN");
  return conv && conv->execute(command);
}

TEST(ProgramManager, OnlyProgmanAnswers) {
  EXPECT_NE(programManager().open("progman", "Progman"), nullptr);
  EXPECT_EQ(programManager().open("PROGMAN", "OTHER"), nullptr);
  EXPECT_EQ(programManager().open("SHELL", "PROGMAN"), nullptr);
}

// The install's commands, then the uninstall's, on real folders and entries.
TEST(ProgramManager, GroupsAndItemsAreFoldersAndDesktopEntries) {
  const std::string programs = shellFolders().programs();
  const std::string exe = testing::makeTempDir("inst") + "/VuVIRU32/LOGVEN/LOGVEN";
  ASSERT_TRUE(send("[CreateGroup(VELKO RODA32)]\r\n"));
  EXPECT_TRUE(fs::is_directory(programs + "/VELKO RODA32"));
  ASSERT_TRUE(send("[AddItem(" + exe + ",\"ログベン\")]\r\n" + std::string(1, '\0')));
  const std::string entry = programs + "/VELKO RODA32/ログベン.desktop";
  ASSERT_TRUE(fs::exists(entry));
  const std::string folder = exe.substr(0, exe.rfind('/'));
  EXPECT_EQ(readFile(entry), "[Desktop Entry]\nType=Application\nName=ログベン\nExec=" + exe + "\nPath=" + folder +
                                 "\nTerminal=false\n");

  ASSERT_TRUE(send("[CreateGroup(スタートアップ)]\r\n"));
  ASSERT_TRUE(send("[AddItem(" + exe + ",\"ログベン\")]\r\n"));
  EXPECT_TRUE(fs::exists(shellFolders().startup() + "/ログベン.desktop"));

  auto conv = programManager().open("PROGMAN", "PROGMAN");
  auto reply = conv->request("GROUPS");
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, std::string("VELKO RODA32\r\nスタートアップ\r\n") + '\0');
  EXPECT_EQ(conv->request("ITEMS"), std::nullopt);

  ASSERT_TRUE(send("[ShowGroup(VELKO RODA32,1)]\r\n"));
  ASSERT_TRUE(send("[DeleteItem(\"ログベン\")]\r\n"));
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(send("[DeleteItem(\"ログベン\")]\r\n"));  // no such item any more
  ASSERT_TRUE(send("[ShowGroup(スタートアップ,1)]\r\n"));
  ASSERT_TRUE(send("[DeleteItem(\"ログベン\")]\r\n"));
  EXPECT_FALSE(fs::exists(shellFolders().startup() + "/ログベン.desktop"));
}

// A group is a sub-menu of the desktop's menu: a description and a merged menu that lists the
// group's entries by their desktop-file ids, kept up to date with every item; a group left without
// items goes, and so do the menu folders it leaves empty.
TEST(ProgramManager, GroupIsASubMenuThatFollowsItsItems) {
  ShellFolders& shell = shellFolders();
  const std::string group = "ソフト & <ログ>";
  const std::string directory = shell.directoryFiles() + "/progman-" + group + ".directory";
  const std::string menu = shell.menus() + "/applications-merged/progman-" + group + ".menu";
  ASSERT_TRUE(send("[CreateGroup(" + group + ")]"));
  EXPECT_EQ(readFile(directory), "[Desktop Entry]\nType=Directory\nName=" + group + "\nIcon=folder\n");
  EXPECT_EQ(readFile(menu), groupMenuText(group, {}));
  ASSERT_TRUE(send("[AddItem(/bin/true,\"一\")]"));
  ASSERT_TRUE(send("[AddItem(/bin/false,\"二\")]"));
  EXPECT_EQ(readFile(menu), groupMenuText(group, {group + "-一.desktop", group + "-二.desktop"}));
  EXPECT_NE(readFile(menu).find("<Name>ソフト &amp; &lt;ログ&gt;</Name>"), std::string::npos);
  // Another case of the name is the same group, as with Program Manager.
  ASSERT_TRUE(send("[CreateGroup(velko roda32)]"));
  ASSERT_TRUE(send("[CreateGroup(VELKO RODA32)]"));
  EXPECT_FALSE(fs::exists(shell.programs() + "/VELKO RODA32"));
  EXPECT_FALSE(send("[DeleteItem(\"一\")]"));  // the current group is velko roda32 now
  ASSERT_TRUE(send("[ShowGroup(" + group + ",1)]"));
  ASSERT_TRUE(send("[DeleteItem(\"一\")]"));
  EXPECT_EQ(readFile(menu), groupMenuText(group, {group + "-二.desktop"}));
  ASSERT_TRUE(send("[DeleteItem(\"二\")]"));
  EXPECT_FALSE(fs::exists(shell.programs() + "/" + group));
  EXPECT_FALSE(fs::exists(directory));
  EXPECT_FALSE(fs::exists(menu));
  // The other group still has its sub-menu, so the menu folders stay until it goes too.
  EXPECT_TRUE(fs::exists(shell.menus() + "/applications-merged/progman-velko roda32.menu"));
  EXPECT_FALSE(send("[AddItem(/bin/true,\"三\")]"));  // no current group folder any more
  ASSERT_TRUE(send("[ShowGroup(VELKO roda32,1)]"));
  ASSERT_TRUE(send("[AddItem(/bin/true,\"三\")]"));
  ASSERT_TRUE(send("[DeleteItem(\"三\")]"));
  EXPECT_FALSE(fs::exists(shell.programs() + "/velko roda32"));
  EXPECT_FALSE(fs::exists(shell.menus() + "/applications-merged/progman-velko roda32.menu"));
}

// The look that the program gives its items, and an entry every desktop accepts.
TEST(ProgramManager, ItemsCarryTheProgramsLook) {
  setItemLook([](const std::vector<std::string>& command, const std::string& title) {
    return ItemLook{"logven", title + " (" + std::to_string(command.size()) + ")", "Utility;TextTools;"};
  });
  EXPECT_EQ(desktopEntryText("ログベン", "/opt/LOGVEN/LOGVEN /uninstall"),
            "[Desktop Entry]\nType=Application\nName=ログベン\nComment=ログベン (2)\n"
            "Exec=/opt/LOGVEN/LOGVEN /uninstall\nPath=/opt/LOGVEN\nIcon=logven\nCategories=Utility;TextTools;\n"
            "Terminal=false\n");
  setItemLook({});
}

TEST(ProgramManager, RefusesWhatItCannotDoSafely) {
  ASSERT_TRUE(send("[CreateGroup(Safe)]"));
  const std::string refused[] = {
      "[CreateGroup(..)]",
      "[CreateGroup(.)]",
      "[CreateGroup(a/b)]",
      "[CreateGroup()]",
      "[ShowGroup(No Such Group,1)]",
      "[ShowGroup(../Safe,1)]",
      "[AddItem(/bin/true,\"../escape\")]",
      "[AddItem(/bin/true,\"a/b\")]",
      "[AddItem(/bin/true)]",
      "[DeleteItem(\"../Safe\")]",
      "[Reload()]",
      "CreateGroup(x)",
      "[CreateGroup(x)",
      "",
  };
  for (const auto& c : refused) EXPECT_FALSE(send(c)) << c;
  EXPECT_FALSE(fs::exists(shellFolders().programs() + "/escape.desktop"));
  EXPECT_FALSE(fs::exists(shellFolders().programs() + "/a"));
}

TEST(ProgramManager, ExecQuotingFollowsTheDesktopEntryRules) {
  const struct {
    const char* arg;
    const char* quoted;
  } cases[] = {
      {"/opt/LOGVEN/LOGVEN", "/opt/LOGVEN/LOGVEN"},
      {"/opt/my apps/LOGVEN", "\"/opt/my apps/LOGVEN\""},
      {"/opt/$HOME/x", "\"/opt/\\$HOME/x\""},
      {"/opt/a\"b", "\"/opt/a\\\"b\""},
      {"/opt/a\\b", "\"/opt/a\\\\b\""},
      {"/opt/100%", "/opt/100%%"},
      {"/opt/`x`", "\"/opt/\\`x\\`\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteExecArgument(c.arg), c.quoted) << c.arg;
  // In the file the backslashes of the quoting are escaped once more.
  EXPECT_EQ(escapeDesktopValue("\"/opt/a\\\\b\""), "\"/opt/a\\\\\\\\b\"");
  EXPECT_EQ(escapeDesktopValue("two\nlines"), "two\\nlines");
}

TEST(ProgramManager, ItemCommandWithBlanks) {
  const std::string dir = testing::makeTempDir("blank") + "/My Apps";
  fs::create_directories(dir);
  testing::writeFile(dir + "/LOGVEN", "");
  // An existing path with blanks is one program; any other line is cut by the Windows rules.
  EXPECT_NE(desktopEntryText("t", dir + "/LOGVEN").find("Exec=\"" + dir + "/LOGVEN\"\n"), std::string::npos);
  EXPECT_NE(desktopEntryText("t", "/usr/bin/prog \"a b\"").find("Exec=/usr/bin/prog \"a b\"\n"), std::string::npos);
}

TEST(ProgramManager, SafeNames) {
  for (const char* ok : {"VELKO RODA32", "ログベン", "a.b", "...", "name\\with backslash"})
    EXPECT_TRUE(isSafeEntryName(ok)) << ok;
  for (const std::string& bad :
       {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\0b", 3),
        std::string("two\nlines"), std::string("tab\there"), std::string("\x95\x5C"), std::string(201, 'x')})
    EXPECT_FALSE(isSafeEntryName(bad));
  EXPECT_TRUE(isSafeEntryName(std::string(200, 'x')));
}

}  // namespace
}  // namespace logven::platform
