/*
 * Tests how group-and-item menu operations map onto the desktop's folders. ShellFolders works out
 * the folders from XDG_DATA_HOME, XDG_CONFIG_HOME, HOME, XDG_CONFIG_DIRS, XDG_MENU_PREFIX and
 * user-dirs.dirs. ProgramManager makes each group a folder under programs, with a .directory file
 * and a merged menu, and each item a .desktop entry in that folder. The expected paths are built
 * from the same environment variables the code reads. The helpers for entry text, Exec quoting and
 * name checks are tested on their own.
 */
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

// An unset variable gives an empty string.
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
  // The first merged-menu folder is the one without a desktop prefix.
  EXPECT_EQ(shellFolders().mergedMenus().front(), env("XDG_CONFIG_HOME") + "/menus/applications-merged");
}

// Each desktop reads the merged menus of its own root menu: the session's, and each one the system has.
TEST(ShellFolders, MergedMenusForEveryRootMenu) {
  // A system configuration folder holding three root menus; only two of them end in
  // "-applications.menu".
  const std::string system = testing::makeTempDir("xdg");
  fs::create_directories(system + "/menus");
  for (const char* menu : {"mate-applications.menu", "lxde-applications.menu", "mate-settings.menu"})
    testing::writeFile(system + "/menus/" + menu, "<Menu/>");
  const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS"), savedPrefix = qgetenv("XDG_MENU_PREFIX");
  // "/nonexistent" comes first, so a configuration folder that does not exist must simply be
  // skipped.
  qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString("/nonexistent:" + system));
  qputenv("XDG_MENU_PREFIX", "xfce-");
  const std::string menus = shellFolders().menus();
  // The unprefixed folder comes first, then the session's prefix (xfce-), then one folder for each
  // applications root menu found on the system. mate-settings.menu adds nothing.
  EXPECT_EQ(shellFolders().mergedMenus(),
            (std::vector<std::string>{menus + "/applications-merged", menus + "/xfce-applications-merged",
                                      menus + "/lxde-applications-merged", menus + "/mate-applications-merged"}));
  qputenv("XDG_MENU_PREFIX", "lxde-");
  // With the session prefix set to lxde-, the session and the system name the same folder. That
  // gives 1 unprefixed + lxde + mate = 3.
  EXPECT_EQ(shellFolders().mergedMenus().size(), 3u);  // each folder once
  // Restored so that later tests see the original environment.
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
  // A trailing slash is dropped, so "$HOME/" gives "/home/u", and \" becomes a quote. Relative,
  // unquoted, missing or "$HOMEWORK" values all give "".
  for (const auto& c : cases) EXPECT_EQ(desktopFolderFromUserDirs(c.text, "/home/u"), c.folder) << c.what;

  // The real service reads user-dirs.dirs of the configuration folder, else takes ~/Desktop.
  const std::string userDirs = env("XDG_CONFIG_HOME") + "/user-dirs.dirs";
  // desktop() reads the file again on each call: writing the file and then removing it changes the
  // answer between two calls.
  testing::writeFile(userDirs, "XDG_DESKTOP_DIR=\"$HOME/机\"\n");
  EXPECT_EQ(shellFolders().desktop(), env("HOME") + "/机");
  fs::remove(userDirs);
  EXPECT_EQ(shellFolders().desktop(), env("HOME") + "/Desktop");
}

constexpr MenuChange kDone = MenuChange::Done;
constexpr MenuChange kRefused = MenuChange::Refused;

// The install's changes, then the uninstall's, on real folders and entries.
TEST(ProgramManager, GroupsAndItemsAreFoldersAndDesktopEntries) {
  ProgramManager& menu = programManager();
  const std::string programs = shellFolders().programs();
  // The program file is never created, so addItem does not need the program to exist.
  const std::string exe = testing::makeTempDir("inst") + "/VuVIRU32/LOGVEN/LOGVEN";
  ASSERT_EQ(menu.createGroup("VELKO RODA32"), kDone);
  EXPECT_TRUE(fs::is_directory(programs + "/VELKO RODA32"));
  ASSERT_EQ(menu.addItem("VELKO RODA32", {"ログベン", {exe}, {}}), kDone);
  const std::string entry = programs + "/VELKO RODA32/ログベン.desktop";
  ASSERT_TRUE(fs::exists(entry));
  // The entry's Path= is the program's own folder: the exe path up to its last '/'.
  const std::string folder = exe.substr(0, exe.rfind('/'));
  EXPECT_EQ(readFile(entry), "[Desktop Entry]\nType=Application\nName=ログベン\nExec=" + exe + "\nPath=" + folder +
                                 "\nTerminal=false\n");

  // The startup group's items go to the autostart folder, not to a folder under programs.
  ASSERT_EQ(menu.createGroup("スタートアップ"), kDone);
  ASSERT_EQ(menu.addItem("スタートアップ", {"ログベン", {exe}, {}}), kDone);
  EXPECT_TRUE(fs::exists(shellFolders().startup() + "/ログベン.desktop"));

  EXPECT_EQ(menu.groups(), (std::vector<std::string>{"VELKO RODA32", "スタートアップ"}));

  ASSERT_EQ(menu.deleteItem("VELKO RODA32", "ログベン"), kDone);
  EXPECT_FALSE(fs::exists(entry));
  // Deleting an item that is no longer there is Refused.
  EXPECT_EQ(menu.deleteItem("VELKO RODA32", "ログベン"), kRefused);  // no such item any more
  ASSERT_EQ(menu.deleteItem("スタートアップ", "ログベン"), kDone);
  EXPECT_FALSE(fs::exists(shellFolders().startup() + "/ログベン.desktop"));
}

// A group is a sub-menu of the desktop's menu: a description and a merged menu that lists the
// group's entries by their desktop-file ids, kept up to date with every item; a group left without
// items goes, and so do the menu folders it leaves empty.
TEST(ProgramManager, GroupIsASubMenuThatFollowsItsItems) {
  ProgramManager& menu = programManager();
  ShellFolders& shell = shellFolders();
  // The "&", "<" and ">" in the name test the XML escaping of the merged menu, while the file
  // names keep the name as given.
  const std::string group = "ソフト & <ログ>";
  const std::string directory = shell.directoryFiles() + "/progman-" + group + ".directory";
  const std::string merged = shell.menus() + "/applications-merged/progman-" + group + ".menu";
  ASSERT_EQ(menu.createGroup(group), kDone);
  EXPECT_EQ(readFile(directory), "[Desktop Entry]\nType=Directory\nName=" + group + "\nIcon=folder\n");
  EXPECT_EQ(readFile(merged), groupMenuText(group, {}));
  ASSERT_EQ(menu.addItem(group, {"一", {"/bin/true"}, {}}), kDone);
  ASSERT_EQ(menu.addItem(group, {"二", {"/bin/false"}, {}}), kDone);
  // Each entry is listed by its desktop-file id, made as group + "-" + item + ".desktop".
  EXPECT_EQ(readFile(merged), groupMenuText(group, {group + "-一.desktop", group + "-二.desktop"}));
  EXPECT_NE(readFile(merged).find("<Name>ソフト &amp; &lt;ログ&gt;</Name>"), std::string::npos);
  // Another case of the name is the same group, as with Program Manager.
  ASSERT_EQ(menu.createGroup("velko roda32"), kDone);
  // This matches "velko roda32" whatever the case, so no second folder is made.
  ASSERT_EQ(menu.createGroup("VELKO RODA32"), kDone);
  EXPECT_FALSE(fs::exists(shell.programs() + "/VELKO RODA32"));
  EXPECT_EQ(menu.deleteItem("VELKO RODA32", "一"), kRefused);  // not in that group
  ASSERT_EQ(menu.deleteItem(group, "一"), kDone);
  EXPECT_EQ(readFile(merged), groupMenuText(group, {group + "-二.desktop"}));
  ASSERT_EQ(menu.deleteItem(group, "二"), kDone);
  // Deleting a group's last item removes the group's folder, its .directory file and its merged
  // menu.
  EXPECT_FALSE(fs::exists(shell.programs() + "/" + group));
  EXPECT_FALSE(fs::exists(directory));
  EXPECT_FALSE(fs::exists(merged));
  // The other group still has its sub-menu, so the menu folders stay until it goes too.
  EXPECT_TRUE(fs::exists(shell.menus() + "/applications-merged/progman-velko roda32.menu"));
  // A deleted group is not made again by adding an item to it.
  EXPECT_EQ(menu.addItem(group, {"三", {"/bin/true"}, {}}), kRefused);  // the group is gone
  ASSERT_EQ(menu.addItem("VELKO roda32", {"三", {"/bin/true"}, {}}), kDone);
  ASSERT_EQ(menu.deleteItem("velko RODA32", "三"), kDone);
  // The folder keeps the spelling it was first created with, "velko roda32", even though the item
  // was added and deleted under other spellings.
  EXPECT_FALSE(fs::exists(shell.programs() + "/velko roda32"));
  EXPECT_FALSE(fs::exists(shell.menus() + "/applications-merged/progman-velko roda32.menu"));
}

// The look an item is given, and an entry every desktop accepts; the command's arguments are kept
// apart whatever blanks they hold.
TEST(ProgramManager, ItemsCarryTheirLookAndTheirArguments) {
  // The three look fields become Icon, Comment and Categories. Path is the program's folder, and
  // the entry ends with Terminal=false. With an empty look those three lines are left out.
  EXPECT_EQ(desktopEntryText(
                {"ログベン", {"/opt/LOGVEN/LOGVEN", "/uninstall"}, {"logven", "ログベン (2)", "Utility;TextTools;"}}),
            "[Desktop Entry]\nType=Application\nName=ログベン\nComment=ログベン (2)\n"
            "Exec=/opt/LOGVEN/LOGVEN /uninstall\nPath=/opt/LOGVEN\nIcon=logven\nCategories=Utility;TextTools;\n"
            "Terminal=false\n");
  EXPECT_NE(desktopEntryText({"t", {"/My Apps/LOGVEN"}, {}}).find("Exec=\"/My Apps/LOGVEN\"\n"), std::string::npos);
  EXPECT_NE(desktopEntryText({"t", {"/usr/bin/prog", "a b"}, {}}).find("Exec=/usr/bin/prog \"a b\"\n"),
            std::string::npos);
}

// Group names that are a path part or empty are refused, and so are item names with path parts, an
// empty command and an empty program. No file may appear outside the group's folder.
TEST(ProgramManager, RefusesWhatItCannotDoSafely) {
  ProgramManager& menu = programManager();
  ASSERT_EQ(menu.createGroup("Safe"), kDone);
  for (const std::string group : {"..", ".", "a/b", ""}) EXPECT_EQ(menu.createGroup(group), kRefused) << group;
  EXPECT_EQ(menu.addItem("No Such Group", {"x", {"/bin/true"}, {}}), kRefused);
  EXPECT_EQ(menu.addItem("../Safe", {"x", {"/bin/true"}, {}}), kRefused);
  EXPECT_EQ(menu.addItem("Safe", {"../escape", {"/bin/true"}, {}}), kRefused);
  EXPECT_EQ(menu.addItem("Safe", {"a/b", {"/bin/true"}, {}}), kRefused);
  EXPECT_EQ(menu.addItem("Safe", {"no command", {}, {}}), kRefused);
  EXPECT_EQ(menu.addItem("Safe", {"no program", {"", "x"}, {}}), kRefused);
  EXPECT_EQ(menu.deleteItem("Safe", "../Safe"), kRefused);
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

TEST(ProgramManager, SafeNames) {
  // A backslash, dots other than "." and "..", and names up to 200 bytes are accepted. Empty
  // names, "." and "..", '/', NUL, newline, tab, the two-byte name shown and names of 201 bytes
  // are refused.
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
