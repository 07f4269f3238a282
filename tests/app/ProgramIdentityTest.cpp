/*
 * Checks what ProgramIdentity derives from an executable's path: the program's names, its
 * registry-style keys, and the paths of its files in the executable's folder. It also checks
 * ProgramSettings reading and writing named values. Those values go through a file-backed settings
 * store that the fixture installs before each test and removes after it.
 */
#include <gtest/gtest.h>

#include "TempHome.h"
#include "identity/ProgramIdentity.h"
#include "identity/ProgramSettings.h"
#include "platform/FileSettingsStore.h"

namespace logven {
namespace {

using platform::RootKey;

// One path traced through every getter. The folder keeps its trailing slash. Two list files take
// only the first five letters of the app id ("LOGVE"), while the result and help files take the
// whole id.
TEST(ProgramIdentity, NamesKeysAndFilesOfTheProgram) {
  const ProgramIdentity id = ProgramIdentity::forExecutable("/opt/VuVIRU32/LOGVEN/LOGVEN");
  EXPECT_EQ(id.appId(), "LOGVEN");
  EXPECT_EQ(id.title(), "ログベン");
  EXPECT_EQ(id.version(), 11);
  EXPECT_EQ(id.uninstallerNo(), 0);
  EXPECT_EQ(id.uninstallerName(), "unin_velko000");
  EXPECT_EQ(id.exePath(), "/opt/VuVIRU32/LOGVEN/LOGVEN");
  EXPECT_EQ(id.appDir(), "/opt/VuVIRU32/LOGVEN/");
  EXPECT_EQ(id.vendorKey(), "Software\\VELKO RODA32");
  EXPECT_EQ(id.settingsKey(), "Software\\VELKO RODA32\\LOGVEN");
  EXPECT_EQ(id.uninstallKey(), "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LOGVEN");
  EXPECT_EQ(id.handOverKey(), "Software\\Unin_VELKO RODA32");
  EXPECT_EQ(id.handOverKeyUsers(), ".Default\\Software\\Unin_VELKO RODA32");
  EXPECT_EQ(id.fileListPath(), "/opt/VuVIRU32/LOGVEN/LOGVE_M0.LST");
  EXPECT_EQ(id.historyListPath(), "/opt/VuVIRU32/LOGVEN/LOGVE_KH.LST");
  EXPECT_EQ(id.resultFilePath(), "/opt/VuVIRU32/LOGVEN/LOGVEN$$.TXT");
  EXPECT_EQ(id.helpFilePath(), "/opt/VuVIRU32/LOGVEN/LOGVEN.HLP");
}

TEST(ProgramIdentity, FolderOfTheExecutable) {
  const struct {
    const char* exe;
    const char* dir;
  } cases[] = {
      {"/home/u/.local/share/VELKO RODA32/Unin_Velko000", "/home/u/.local/share/VELKO RODA32/"},
      {"/LOGVEN", "/"},
      {"LOGVEN", "/"},
      {"/a b/\x95\x5c/LOGVEN", "/a b/\x95\x5c/"},
  };
  // appDir keeps everything up to and including the last slash, and a bare name with no slash
  // yields "/". The bytes of the folder are kept as given.
  for (const auto& c : cases) EXPECT_EQ(ProgramIdentity::forExecutable(c.exe).appDir(), c.dir) << c.exe;
  EXPECT_EQ(MakeUninstallerName(0), "unin_velko000");
  EXPECT_EQ(MakeUninstallerName(7), "unin_velko007");
  EXPECT_EQ(MakeUninstallerName(42), "unin_velko042");
  // The number is padded to three digits, and only its last three are kept, so 1234 gives "234".
  EXPECT_EQ(MakeUninstallerName(1234), "unin_velko234");
}

// The values go to the program's key of the current user's hive, as the Windows program kept them.
class Settings : public ::testing::Test {
 protected:
  // A fresh temporary folder per test means every test starts from an empty store. Resetting to
  // nullptr in TearDown keeps the store from leaking into later tests.
  void SetUp() override { platform::setSettingsStore(std::make_unique<platform::FileSettingsStore>(folder)); }
  void TearDown() override { platform::setSettingsStore(nullptr); }
  // Reads straight from the store, past ProgramSettings, to prove under which root and key a value
  // actually landed.
  std::optional<std::string> stored(const std::string& name) {
    return platform::settingsStore().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", name);
  }
  std::string folder = testing::makeTempDir("store");
  // Built from a different folder than the first test, yet stored() reads the same key, because
  // the key follows the program's name and not its folder.
  const ProgramSettings settings{ProgramIdentity::forExecutable("/opt/LOGVEN/LOGVEN")};
};

// Clearing leaves the value present but empty, while removing deletes it, so it reads back as
// nullopt. Removing a value that is already gone still reports success.
TEST_F(Settings, VersionIsWrittenEmptiedAndRemovedAtTheProgramsKey) {
  EXPECT_EQ(settings.versionText(), "");
  ASSERT_TRUE(settings.recordVersion(11));
  EXPECT_EQ(stored("Version"), "11");
  EXPECT_EQ(settings.versionText(), "11");
  ASSERT_TRUE(settings.clearVersion());
  EXPECT_EQ(stored("Version"), "");
  ASSERT_TRUE(settings.removeVersion());
  EXPECT_EQ(stored("Version"), std::nullopt);
  EXPECT_TRUE(settings.removeVersion());  // already gone
}

TEST_F(Settings, ValuesByNameReadAsStored) {
  const struct {
    const char* name;
    // Each case pairs a value name with the getter that reads it. Every getter returns an empty
    // string while its value is absent.
    std::string (ProgramSettings::*read)() const;
  } cases[] = {
      {"Editor", &ProgramSettings::editor},
      {"EXEPATH", &ProgramSettings::installFolder},
      {"Group", &ProgramSettings::group},
      {"ReleaseLine", &ProgramSettings::releaseLine},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((settings.*c.read)(), "") << c.name;
    // Written through the generic write by name, then checked both in the raw store and through
    // the getter.
    ASSERT_TRUE(settings.write(c.name, std::string("値 ") + c.name));
    EXPECT_EQ(stored(c.name), std::string("値 ") + c.name);
    EXPECT_EQ((settings.*c.read)(), std::string("値 ") + c.name);
  }
  // Value names match without letter case, as in the registry.
  EXPECT_EQ(settings.text("editor"), "値 Editor");
}

}  // namespace
}  // namespace logven
