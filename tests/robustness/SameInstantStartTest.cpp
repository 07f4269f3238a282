// Two copies of the program started at the same instant: exactly one main window opens, the other
// start ends without a window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "SpawnProcess.h"
#include "TempHome.h"
#include "platform/SettingsStore.h"

namespace logven::robustness {
namespace {

namespace fs = std::filesystem;

TEST(SameInstant, TwoStartsOpenOneMainWindow) {
  const std::string dir = logven::testing::makeTempDir("twice");
  const std::string program = dir + "/LOGVEN";
  fs::copy_file(std::string(LOGVEN_TESTBIN_DIR) + "/LOGVEN", program);
  ASSERT_TRUE(platform::settingsStore().writeValue(platform::RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN",
                                                   "Version", "11"));
  // Both starts get the same environment; QT_QPA_PLATFORM=offscreen lets them run without a
  // display.
  const std::vector<std::string> env = {"LOGVEN_TEST_QUIT_AFTER_MS=3000", "QT_QPA_PLATFORM=offscreen"};
  for (int round = 0; round < 3; ++round) {
    const std::string errA = dir + "/a.err", errB = dir + "/b.err";
    // The two starts follow each other with no wait in between, so they overlap, and each writes
    // its error output to its own file.
    const pid_t a = Spawn(program, {}, env, errA);
    const pid_t b = Spawn(program, {}, env, errB);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // Both are waited for before either file is read, so each file holds all that its start wrote.
    const int statusA = Wait(a), statusB = Wait(b);
    EXPECT_TRUE(WIFEXITED(statusA) && WIFEXITED(statusB)) << "round " << round;
    int windows = 0, none = 0;
    // Each file is searched for both texts, so a start that printed both counts twice; only one
    // window line and one "no window" line give the expected 1 and 1.
    for (const auto& err : {errA, errB}) {
      const std::string text = logven::testing::readFile(err);
      windows += text.find("LOGVEN: TLOGVEN_VELKO") != std::string::npos;
      none += text.find("LOGVEN: no window") != std::string::npos;
    }
    EXPECT_EQ(windows, 1) << "round " << round;
    EXPECT_EQ(none, 1) << "round " << round;
  }
}

}  // namespace
}  // namespace logven::robustness
