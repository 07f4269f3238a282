#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "platform/ProgramManager.h"
#include "platform/ShellFolders.h"
#include "temp_home.h"

namespace logven::platform {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

std::string env(const char* name) { return qEnvironmentVariable(name).toStdString(); }

TEST(ShellFolders, FollowTheXdgFolders) {
  EXPECT_EQ(shellFolders().programs(), env("XDG_DATA_HOME") + "/applications");
  EXPECT_EQ(shellFolders().startup(), env("XDG_CONFIG_HOME") + "/autostart");
  EXPECT_EQ(shellFolders().desktop(), env("HOME") + "/Desktop");
  EXPECT_EQ(shellFolders().startupGroupName(), "Startup");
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
  EXPECT_EQ(readFile(entry), "[Desktop Entry]\nType=Application\nName=ログベン\nExec=" + exe + "\nPath=" + folder + "\n");

  ASSERT_TRUE(send("[CreateGroup(Startup)]\r\n"));
  ASSERT_TRUE(send("[AddItem(" + exe + ",\"ログベン\")]\r\n"));
  EXPECT_TRUE(fs::exists(shellFolders().startup() + "/ログベン.desktop"));

  auto conv = programManager().open("PROGMAN", "PROGMAN");
  auto reply = conv->request("GROUPS");
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, std::string("VELKO RODA32\r\nStartup\r\n") + '\0');
  EXPECT_EQ(conv->request("ITEMS"), std::nullopt);

  ASSERT_TRUE(send("[ShowGroup(VELKO RODA32,1)]\r\n"));
  ASSERT_TRUE(send("[DeleteItem(\"ログベン\")]\r\n"));
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(send("[DeleteItem(\"ログベン\")]\r\n"));  // no such item any more
  ASSERT_TRUE(send("[ShowGroup(startup,1)]\r\n"));        // group names match without letter case
  ASSERT_TRUE(send("[DeleteItem(\"ログベン\")]\r\n"));
  EXPECT_FALSE(fs::exists(shellFolders().startup() + "/ログベン.desktop"));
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
  for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                std::string("a\0b", 3)})
    EXPECT_FALSE(isSafeEntryName(bad));
}

}  // namespace
}  // namespace logven::platform
