// A crash or kill while the close handling saves the lists and the settings never leaves half a file:
// a writer process replaces the file again and again and is killed with SIGKILL at random moments;
// after every kill the file must read as the old or the new version, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "KillWriterData.h"
#include "SpawnProcess.h"
#include "TempHome.h"
#include "identity/ProgramIdentity.h"
#include "mainwin/ListFile.h"
#include "platform/FileSettingsStore.h"

namespace logven::robustness {
namespace {

namespace fs = std::filesystem;
constexpr int kKills = 40;

const std::string kWriter = std::string(LOGVEN_BIN_DIR) + "/robustness_writer";

// Starts the writer, waits until firstWriteDone sees its first write land (a slow start, as under the
// sanitizers, would otherwise be all the kills hit), then kills it after a random 0..20 ms (the seed
// makes the moments repeatable).
void RunAndKill(const std::string& mode, const std::string& path, std::mt19937& random,
                const std::function<bool()>& firstWriteDone) {
  const pid_t pid = Spawn(kWriter, {mode, path});
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 2000 && !firstWriteDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  const int status = Wait(pid);
  // A writer that stopped by itself failed to write: that is a fault too.
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended with status " << status;
}

TEST(KillDuringWrite, ListFileIsAlwaysTheOldOrTheNewVersion) {
  const std::string dir = logven::testing::makeTempDir("killlist");
  const std::string path = dir + "/" + ProgramIdentity::kFileListName;
  const auto oldList = ListVersion(false), newList = ListVersion(true);
  ASSERT_TRUE(mainwin::WriteListFile(path, oldList));
  std::mt19937 random(20261215);
  int olds = 0, news = 0;
  for (int k = 0; k < kKills; ++k) {
    // The writer's first write is the new version; the next one brings the old one back.
    RunAndKill("list", path, random, [&] {
      std::vector<std::string> now;
      return mainwin::ReadListFile(path, now) && now == newList;
    });
    std::vector<std::string> read;
    ASSERT_TRUE(mainwin::ReadListFile(path, read)) << "after kill " << k;
    const bool isOld = read == oldList, isNew = read == newList;
    ASSERT_TRUE(isOld || isNew) << "after kill " << k << ": " << read.size() << " entries";
    olds += isOld;
    news += isNew;
  }
  // The writer did write in between (else the kills proved nothing).
  EXPECT_GT(news, 0);
  // A kill between the temporary file's creation and its rename can leave that file beside the list
  // (named after it); it is never read back. Counted, not failed on: the list itself stayed whole.
  int leftovers = 0;
  for (const auto& e : fs::directory_iterator(dir)) leftovers += e.path().filename() != ProgramIdentity::kFileListName;
  std::printf("list file after %d kills: %d old, %d new, %d temporary files left beside it\n", kKills, olds, news,
              leftovers);
}

TEST(KillDuringWrite, SettingsStoreIsAlwaysWhole) {
  const std::string folder = logven::testing::makeTempDir("killsettings");
  {
    platform::FileSettingsStore store(folder);
    for (int k = 0; k < kSettingsValues; ++k) {
      ASSERT_TRUE(
          store.writeValue(platform::RootKey::CurrentUser, kSettingsKey, SettingsName(k), SettingsVersion(false, k)));
    }
  }
  std::mt19937 random(42);
  int changed = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    RunAndKill("settings", folder, random, [&] {
      return platform::FileSettingsStore(folder).readValue(platform::RootKey::CurrentUser, kSettingsKey,
                                                           SettingsName(0)) == SettingsVersion(true, 0);
    });
    platform::FileSettingsStore store(folder);
    for (int k = 0; k < kSettingsValues; ++k) {
      const auto value = store.readValue(platform::RootKey::CurrentUser, kSettingsKey, SettingsName(k));
      ASSERT_TRUE(value.has_value()) << "after kill " << kill << ", value " << k;
      const bool isNew = *value == SettingsVersion(true, k);
      ASSERT_TRUE(isNew || *value == SettingsVersion(false, k)) << "after kill " << kill << ", value " << k;
      changed += isNew;
    }
  }
  EXPECT_GT(changed, 0);
  std::printf("settings store after %d kills: %d new values of %d\n", kKills, changed, kKills * kSettingsValues);
}

// A writer killed while it held the store's lock must not keep the next one from writing, nor make
// it wait.
TEST(KillDuringWrite, SettingsStoreStaysWritableAfterAKill) {
  const std::string folder = logven::testing::makeTempDir("killlock");
  std::mt19937 random(7);
  for (int kill = 0; kill < kKills; ++kill) {
    RunAndKill("settings", folder, random, [&] {
      return platform::FileSettingsStore(folder).readValue(platform::RootKey::CurrentUser, kSettingsKey,
                                                           SettingsName(0)) == SettingsVersion(true, 0);
    });
    platform::FileSettingsStore store(folder);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store.writeValue(platform::RootKey::CurrentUser, kSettingsKey, "After", std::to_string(kill)))
        << "after kill " << kill;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "after kill " << kill;
  }
}

}  // namespace
}  // namespace logven::robustness
