// The self-removal copy takes the file to delete from the hand-over in the settings store, which
// any program of the user can write. Whatever it names, the copy deletes nothing but the installed
// executable (the program it is a copy of) and the empty folders above it, never the home folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "SpawnProcess.h"
#include "TempHome.h"
#include "platform/SettingsStore.h"
#include "platform/WindowPresence.h"

namespace logven::robustness {
namespace {

namespace fs = std::filesystem;
using logven::testing::makeTempDir;
using logven::testing::writeFile;

// Puts the program where an install would have put it.
void PlaceProgram(const std::string& path) {
  fs::copy_file(std::string(LOGVEN_TESTBIN_DIR) + "/LOGVEN", path);
}

// Runs a self-removal copy with "/DeleteFile" and the given hand-over; every box answered.
void RunCopy(const std::string& handOverFile) {
  const std::string copy = makeTempDir("windows") + "/unin_velko000";
  fs::copy_file(std::string(LOGVEN_TESTBIN_DIR) + "/LOGVEN", copy);
  auto& store = platform::settingsStore();
  const std::string key = "Software\\Unin_VELKO RODA32";
  ASSERT_TRUE(store.writeValue(platform::RootKey::CurrentUser, key, "File", handOverFile));
  ASSERT_TRUE(store.writeValue(platform::RootKey::CurrentUser, key, "Title", "VELKO"));
  ASSERT_TRUE(store.writeValue(platform::RootKey::CurrentUser, key, "RmDir", ""));
  const pid_t pid = Spawn(copy, {"/DeleteFile"}, {"LOGVEN_TEST_ANSWERS=", "QT_QPA_PLATFORM=offscreen"});
  ASSERT_GT(pid, 0);
  int status = 0;
  for (int i = 0; i < 600 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (kill(pid, 0) == 0) {
    kill(pid, SIGKILL);
    Wait(pid);
    FAIL() << "the copy did not end";
  }
}

TEST(SelfRemoval, HandOverDeletesOnlyTheExecutableAndEmptyFolders) {
  const std::string root = makeTempDir("removal");
  // An install folder in which the user also keeps a file of their own.
  fs::create_directories(root + "/inst/deeper");
  PlaceProgram(root + "/inst/deeper/LOGVEN");
  writeFile(root + "/inst/mine.LOG", "user data");
  RunCopy(root + "/inst/deeper/LOGVEN");
  EXPECT_FALSE(fs::exists(root + "/inst/deeper/LOGVEN"));
  EXPECT_FALSE(fs::exists(root + "/inst/deeper"));  // empty: goes
  EXPECT_TRUE(fs::exists(root + "/inst/mine.LOG"));
  EXPECT_TRUE(fs::exists(root));
}

// An install folder whose name is not UTF-8 (表 in Shift-JIS: 0x95 0x5C) goes by its bytes.
TEST(SelfRemoval, InstallFolderNamedInShiftJisIsRemovedByItsBytes) {
  const std::string root = makeTempDir("sjisremoval");
  const std::string folder = root + "/\x95\x5c/LOGVEN";
  fs::create_directories(folder);
  PlaceProgram(folder + "/LOGVEN");
  writeFile(root + "/mine.LOG", "user data");
  RunCopy(folder + "/LOGVEN");
  EXPECT_FALSE(fs::exists(root + "/\x95\x5c"));  // emptied, with the folder in it
  EXPECT_TRUE(fs::exists(root + "/mine.LOG"));
}

TEST(SelfRemoval, CraftedHandOversDeleteNothing) {
  const std::string root = makeTempDir("crafted");
  writeFile(root + "/victim.txt", "keep");
  fs::create_directories(root + "/link");
  fs::create_symlink(root + "/victim.txt", root + "/link/LOGVEN");
  fs::create_directories(root + "/folder/LOGVEN/inside");
  writeFile(root + "/folder/LOGVEN/inside/LOGVEN", "the user's own");
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"symbolic link named like the program", root + "/link/LOGVEN"},
      {"folder named like the program", root + "/folder/LOGVEN"},
      {"another file", root + "/victim.txt"},
      {"a file of the program's name that is not the program", root + "/folder/LOGVEN/inside/LOGVEN"},
      {"relative path", "victim.txt"},
      {"climbing with .. onto the folder named like the program", root + "/folder/LOGVEN/inside/../../LOGVEN"},
  };
  for (const auto& c : cases) {
    RunCopy(c.file);
    EXPECT_TRUE(fs::exists(root + "/victim.txt")) << c.what;
    EXPECT_TRUE(fs::is_symlink(root + "/link/LOGVEN")) << c.what;
    EXPECT_TRUE(fs::exists(root + "/folder/LOGVEN/inside/LOGVEN")) << c.what;
  }
}

// The copy starts while the uninstaller is still ending: its window still announced and its
// executable still running. The executable goes all the same, the running process is not disturbed,
// and the emptied install folder goes after it.
TEST(SelfRemoval, CopyRacingTheEndingUninstaller) {
  const std::string root = makeTempDir("race");
  fs::create_directories(root + "/inst");
  const std::string exe = root + "/inst/LOGVEN";
  PlaceProgram(exe);
  const auto uninstallerWindow = platform::holdWindowClass(platform::kSetupWindowClass);
  // The ending uninstaller: the program, running for two more seconds (an uninstall refused beside
  // the installer window, its box waiting).
  const pid_t ending =
      Spawn(exe, {"/uninstall"}, {"LOGVEN_TEST_QUIT_AFTER_MS=2000", "QT_QPA_PLATFORM=offscreen"}, "/dev/null");
  ASSERT_GT(ending, 0);
  RunCopy(exe);
  EXPECT_FALSE(fs::exists(exe));
  EXPECT_FALSE(fs::exists(root + "/inst"));
  const int status = Wait(ending);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The executable straight in the home folder: it goes, the home folder stays.
TEST(SelfRemoval, HomeFolderIsNeverRemoved) {
  const std::string home = std::getenv("HOME");
  PlaceProgram(home + "/LOGVEN");
  RunCopy(home + "/LOGVEN");
  EXPECT_FALSE(fs::exists(home + "/LOGVEN"));
  EXPECT_TRUE(fs::is_directory(home));
}

}  // namespace
}  // namespace logven::robustness
