// Paths and command lines built from outside input: registered log paths handed to the editor,
// Program Manager group and item names, the stored group of the icon items. Each must stay where it
// belongs or be refused, and no command line may pass through a shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TempHome.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ViewerCommands.h"
#include "platform/CommandLine.h"
#include "platform/Launcher.h"
#include "platform/ProgramManager.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"

namespace logven::robustness {
namespace {

namespace fs = std::filesystem;
using logven::testing::makeTempDir;
using logven::testing::writeFile;

// Names a user's file system may hold, each a trap for a careless command line.
const std::vector<std::string> kNastyPaths = {
    "/logs/plain.LOG",
    "/logs/with blanks/a b.LOG",
    "/logs/quote\"inside.LOG",
    "/logs/ends with backslash\\",
    "/logs/back\\\\slashes\\\" and quote",
    "/logs/$(touch pwned).LOG",
    "/logs/`id`;rm -rf ~.LOG",
    "/logs/semi;colon&amp|pipe>out.LOG",
    "-rf",
    "/logs/tab\there",
    "/logs/new\nline.LOG",
    "/logs/percent %f %u.LOG",
    "/logs/\x83\x5c\x95\x5c.LOG",
    "\"\"",
};

TEST(OutsideInput, RegisteredPathReachesTheEditorAsExactlyOneArgument) {
  for (const auto& path : kNastyPaths) {
    for (const char* editor : {"", "gedit --new-window"}) {
      const auto start = mainwin::EditorStart(editor, path);
      ASSERT_FALSE(start.arguments.empty());
      EXPECT_EQ(start.arguments.back(), path) << path;
      EXPECT_EQ(start.arguments.size(), *editor ? 2u : 1u) << path;
    }
    EXPECT_EQ(mainwin::HelpViewerStart(path).arguments, std::vector<std::string>{path}) << path;
  }
}

// A real launch with shell syntax in its arguments: the program gets the texts as they are.
TEST(OutsideInput, LaunchRunsNoShell) {
  const std::string dir = makeTempDir("noshell");
  ASSERT_TRUE(fs::exists("/usr/bin/touch"));
  const std::string trapped = dir + "/ok;touch " + "pwned $(touch pwned2) `touch pwned3`";
  ASSERT_TRUE(platform::setCurrentFolder(dir));
  EXPECT_EQ(platform::startProgram({"/usr/bin/touch", {trapped}, {}}), platform::LaunchResult::Started);
  for (int i = 0; i < 100 && !fs::exists(trapped); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(trapped));
  for (const char* name : {"ok", "pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
}

// Registered paths are the bytes the file system gives; a name that is not UTF-8 (a Shift-JIS name
// from an old disk) must reach the started program unchanged, or the editor opens another file.
TEST(OutsideInput, LaunchPassesFileNameBytesUnchanged) {
  const std::string dir = makeTempDir("bytes");
  ASSERT_TRUE(platform::setCurrentFolder(dir));
  const std::string name = dir + "/\x83\x8D\x83\x4F\xFF.LOG";  // Shift-JIS, then a byte no text has
  EXPECT_EQ(platform::startProgram({"/usr/bin/touch", {name}, {}}), platform::LaunchResult::Started);
  for (int i = 0; i < 100 && !fs::exists(name); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(name));
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string(), name);
}

class ScratchFolders : public platform::ShellFolders {
 public:
  explicit ScratchFolders(std::string root) : root_(std::move(root)) {}
  std::string programs() override { return root_ + "/programs"; }
  std::string desktop() override { return root_ + "/desktop"; }
  std::string startup() override { return root_ + "/autostart"; }
  std::string startupGroupName() override { return platform::kStartupGroupName; }

 private:
  std::string root_;
};

TEST(OutsideInput, ProgramManagerNamesStayInTheirFolder) {
  const std::string root = makeTempDir("progman");
  platform::setShellFolders(std::make_unique<ScratchFolders>(root));
  fs::create_directories(root + "/programs/G");
  // Files outside the group folder that a crafted name would reach.
  writeFile(root + "/victim.desktop", "keep");
  writeFile(root + "/programs/victim.desktop", "keep");
  platform::ProgramManager& menu = platform::programManager();
  using platform::MenuChange;
  for (const std::string group : {"..", "../escape", "a/b", ".", ""})
    EXPECT_EQ(menu.createGroup(group), MenuChange::Refused) << group;
  const platform::MenuItem item{"x", {"cmd"}, {}};
  for (const std::string group : {"..", "/tmp", "../programs/G"}) {
    EXPECT_EQ(menu.addItem(group, item), MenuChange::Refused) << group;
    EXPECT_EQ(menu.deleteItem(group, "victim"), MenuChange::Refused) << group;
  }
  for (const std::string title : {"../x", "..", "/victim"})
    EXPECT_EQ(menu.addItem("G", {title, {"cmd"}, {}}), MenuChange::Refused) << title;
  for (const std::string title : {"../victim", "../../victim", "/victim"})
    EXPECT_EQ(menu.deleteItem("G", title), MenuChange::Refused) << title;
  EXPECT_TRUE(fs::exists(root + "/victim.desktop"));
  EXPECT_TRUE(fs::exists(root + "/programs/victim.desktop"));
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string p = e.path().string();
    EXPECT_TRUE(p == root + "/programs" || p == root + "/programs/G" || p == root + "/victim.desktop" ||
                p == root + "/programs/victim.desktop")
        << p;
  }
  platform::setShellFolders(nullptr);
}

// The icon items' shortcut in the program group comes from the stored "Group", which any program
// of the user can write. A group name that leaves the Programs folder must not give a path outside
// it (the desktop icon copies that file): it gives no group path at all.
TEST(OutsideInput, StoredGroupNameCannotLeaveTheProgramsFolder) {
  for (const std::string group : {"../..", "../../etc", "a/../../b", "/etc", ".."}) {
    const auto paths = mainwin::BuildShortcutPaths("/p/programs", "/p/desktop", "/p/autostart", group, "T");
    const bool refused = paths.group.empty();
    const bool inside = fs::path(paths.group).lexically_normal().string().starts_with("/p/programs/");
    EXPECT_TRUE(refused || (inside && paths.group.find("/../") == std::string::npos)) << group << " -> " << paths.group;
  }
}

}  // namespace
}  // namespace logven::robustness
