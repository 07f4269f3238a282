#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <filesystem>

#include "TempHome.h"
#include "platform/FileSettingsStore.h"
#include "platform/Registry.h"
#include "platform/ShellFolders.h"

namespace logven::platform {
namespace {

using testing::makeTempDir;
using Strings = std::vector<std::string>;
constexpr RootKey HKCU = RootKey::CurrentUser;
constexpr RootKey HKLM = RootKey::LocalMachine;
constexpr RootKey HKU = RootKey::Users;

TEST(SettingsStore, RootKeyNames) {
  const struct {
    const char* name;
    std::optional<RootKey> root;
  } cases[] = {{"HKCU", HKCU}, {"hkey_current_user", HKCU}, {"HKLM", HKLM},         {"HKEY_LOCAL_MACHINE", HKLM},
               {"HKU", HKU},   {"HKEY_USERS", HKU},         {"HKCR", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parseRootKey(c.name), c.root) << c.name;
}

TEST(SettingsStore, NormalisesPathsAndFoldsDefaultUser) {
  const struct {
    RootKey root;
    const char* path;
    RootKey wantRoot;
    const char* wantPath;
  } cases[] = {
      {HKCU, "\\Software\\\\VELKO RODA32\\", HKCU, "Software\\VELKO RODA32"},
      {HKU, ".Default\\Software\\Unin_VELKO RODA32", HKCU, "Software\\Unin_VELKO RODA32"},
      {HKU, ".DEFAULT", HKCU, ""},
      {HKU, "S-1-5-18\\Software", HKU, "S-1-5-18\\Software"},
      {HKLM, ".Default", HKLM, ".Default"},
  };
  for (const auto& c : cases) {
    auto at = normaliseKey(c.root, c.path);
    EXPECT_EQ(at.root, c.wantRoot) << c.path;
    EXPECT_EQ(at.path, c.wantPath) << c.path;
  }
}

class FileStore : public ::testing::Test {
 protected:
  std::string folder = makeTempDir("store");
  FileSettingsStore store{folder};
};

TEST_F(FileStore, ValuesAndKeysLiveOnDisk) {
  EXPECT_FALSE(store.keyExists(HKCU, "Software\\VELKO RODA32\\LOGVEN"));
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Version"), std::nullopt);
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Version", "11"));
  EXPECT_TRUE(store.keyExists(HKCU, "Software\\VELKO RODA32"));  // the levels above were made
  EXPECT_TRUE(std::filesystem::exists(store.hiveFile(HKCU)));

  FileSettingsStore again(folder);  // another process would see the same
  EXPECT_EQ(again.readValue(HKCU, "software\\velko roda32\\logven", "VERSION"), "11");
  EXPECT_EQ(again.readValue(HKLM, "Software\\VELKO RODA32\\LOGVEN", "Version"), std::nullopt);
  // A name written in another case replaces the value and keeps the first spelling.
  ASSERT_TRUE(again.writeValue(HKCU, "SOFTWARE\\VELKO RODA32\\LOGVEN", "version", "12"));
  EXPECT_EQ(store.valueNames(HKCU, "Software\\VELKO RODA32\\LOGVEN"), Strings{"Version"});
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Version"), "12");
  EXPECT_EQ(store.subkeyNames(HKCU, "software"), Strings{"VELKO RODA32"});
}

TEST_F(FileStore, EmptyValueIsNotAMissingValue) {
  ASSERT_TRUE(store.writeValue(HKCU, "K", "Version", ""));
  EXPECT_EQ(store.readValue(HKCU, "K", "Version"), "");
  EXPECT_TRUE(store.deleteValue(HKCU, "K", "Version"));
  EXPECT_EQ(store.readValue(HKCU, "K", "Version"), std::nullopt);
  EXPECT_FALSE(store.deleteValue(HKCU, "K", "Version"));
  EXPECT_TRUE(store.keyExists(HKCU, "K"));  // the key stays
}

TEST_F(FileStore, TextsRoundTripWhateverTheyHold) {
  const std::string texts[] = {"C:\\VuVIRU32\\LOGVEN\\LOGVEN.EXE /uninstall",
                               "say \"hi\"",
                               "line1\nline2\r\n",
                               "ログベン　全角",
                               std::string("nul\0byte\x01\x7F", 10),
                               "\\x41 is not an escape",
                               "=\"]["};
  int i = 0;
  for (const auto& t : texts) ASSERT_TRUE(store.writeValue(HKLM, "Texts", "v" + std::to_string(i++), t));
  ASSERT_TRUE(store.writeValue(HKLM, "Texts", "name \"with\" quotes\\", "x"));
  FileSettingsStore again(folder);
  i = 0;
  for (const auto& t : texts) EXPECT_EQ(again.readValue(HKLM, "Texts", "v" + std::to_string(i++)), t);
  EXPECT_EQ(again.readValue(HKLM, "Texts", "name \"with\" quotes\\"), "x");
}

TEST_F(FileStore, DeleteKeyRemovesTheTreeOnly) {
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Group", "VELKO SOFT"));
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32\\LOGVEN\\Sub\\Deeper", "a", "1"));
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32\\LOGVEN2", "b", "2"));  // a name sharing the prefix
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32", "c", "3"));

  EXPECT_TRUE(store.deleteKey(HKCU, "software\\velko roda32\\logven"));
  EXPECT_FALSE(store.keyExists(HKCU, "Software\\VELKO RODA32\\LOGVEN"));
  EXPECT_FALSE(store.keyExists(HKCU, "Software\\VELKO RODA32\\LOGVEN\\Sub\\Deeper"));
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN2", "b"), "2");
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32", "c"), "3");
  EXPECT_EQ(store.subkeyNames(HKCU, "Software\\VELKO RODA32"), Strings{"LOGVEN2"});
  EXPECT_FALSE(store.deleteKey(HKCU, "Software\\VELKO RODA32\\LOGVEN"));
  EXPECT_FALSE(store.deleteKey(HKCU, ""));  // the hive itself stays
}

TEST_F(FileStore, ListsInCreationOrder) {
  for (const char* k : {"Zeta", "alpha", "Mid"}) ASSERT_TRUE(store.createKey(HKLM, std::string("Root\\") + k));
  for (const char* v : {"b", "A", "c"}) ASSERT_TRUE(store.writeValue(HKLM, "Root", v, v));
  EXPECT_EQ(store.subkeyNames(HKLM, "Root"), (Strings{"Zeta", "alpha", "Mid"}));
  EXPECT_EQ(store.valueNames(HKLM, "Root"), (Strings{"b", "A", "c"}));
  EXPECT_EQ(store.subkeyNames(HKLM, "Missing"), Strings{});
  EXPECT_EQ(store.valueNames(HKLM, "Missing"), Strings{});
}

TEST_F(FileStore, DefaultUserIsTheCurrentUser) {
  ASSERT_TRUE(store.writeValue(HKU, ".Default\\Software\\Unin_VELKO RODA32", "EXEPATH", "/opt/x"));
  EXPECT_EQ(store.readValue(HKCU, "Software\\Unin_VELKO RODA32", "EXEPATH"), "/opt/x");
  EXPECT_TRUE(store.deleteKey(HKCU, "Software\\Unin_VELKO RODA32"));
  EXPECT_FALSE(store.keyExists(HKU, ".DEFAULT\\Software\\Unin_VELKO RODA32"));
  Strings users = store.subkeyNames(HKU, "");
  EXPECT_NE(std::find(users.begin(), users.end(), ".Default"), users.end());
}

// A hive edited by hand or cut short keeps what can be read, and the next write leaves a clean file.
TEST_F(FileStore, DamagedHiveKeepsWhatCanBeRead) {
  testing::writeFile(store.hiveFile(HKCU),
                     "Windows Registry Editor Version 5.00\r\n\r\n"
                     "[HKEY_CURRENT_USER\\Software\\VELKO RODA32\\LOGVEN]\r\n"
                     "\"Version\"=\"11\"\r\n"
                     "garbage line\n"
                     "\"Bad\"=\"no end\n"
                     "\"Escape\"=\"\\xZZ\"\n"
                     "[HKEY_LOCAL_MACHINE\\Elsewhere]\n"
                     "\"Stray\"=\"x\"\n"
                     "[HKEY_CURRENT_USER\\Software\\Other]\n"
                     "\"Group\"=\"VELKO");
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Version"), "11");
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Bad"), std::nullopt);
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Escape"), std::nullopt);
  EXPECT_FALSE(store.keyExists(HKCU, "Elsewhere"));
  EXPECT_TRUE(store.keyExists(HKCU, "Software\\Other"));
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\Other", "Group", "VELKO SOFT"));
  FileSettingsStore again(folder);
  EXPECT_EQ(again.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Version"), "11");
  EXPECT_EQ(again.readValue(HKCU, "Software\\Other", "Group"), "VELKO SOFT");
  EXPECT_EQ(testing::readFile(store.hiveFile(HKCU)).find("garbage"), std::string::npos);
}

TEST_F(FileStore, RefusesKeyNamesThatWouldBreakTheFile) {
  EXPECT_FALSE(store.createKey(HKCU, "bad\nname"));
  EXPECT_FALSE(store.writeValue(HKCU, "bad\rname", "v", "x"));
  EXPECT_FALSE(store.keyExists(HKCU, "bad"));
}

TEST_F(FileStore, UnwritableFolderFailsWithoutHarm) {
  std::string blocker = makeTempDir("blocked") + "/file";
  testing::writeFile(blocker, "not a folder");
  FileSettingsStore blocked(blocker + "/store");
  EXPECT_FALSE(blocked.writeValue(HKCU, "K", "v", "x"));
  EXPECT_FALSE(blocked.createKey(HKCU, "K"));
  EXPECT_EQ(blocked.readValue(HKCU, "K", "v"), std::nullopt);
}

// Writers in several processes at once lose nothing, and a reader right after a write in another
// process sees it: each change locks the hive, reads it anew and replaces it whole.
// The hive is written beside its name and renamed onto it: a link at the hive's name is replaced,
// never written through. Temporary files that killed writers left (this build's and the six-letter
// ones of earlier builds) go at the next change.
TEST_F(FileStore, WritesNoLinkAndRemovesLeftTemporaries) {
  const std::string mine = makeTempDir("mine") + "/notes.txt";
  testing::writeFile(mine, "the user's notes");
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Version", "11"));
  const std::string hive = store.hiveFile(HKCU);
  std::filesystem::remove(hive);
  std::filesystem::create_symlink(mine, hive);
  // A writer that no longer runs: the pid of a child that has ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = hive + ".tmp" + std::to_string(child) + "-3";
  const std::string live = hive + ".tmp" + std::to_string(::getppid()) + "-0";
  for (const std::string& left : {dead, live, hive + ".a1B2c3", folder + "/other.tmp1-1"})
    testing::writeFile(left, "x");

  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Group", "VELKO RODA32"));
  EXPECT_EQ(testing::readFile(mine), "the user's notes");
  EXPECT_FALSE(std::filesystem::is_symlink(hive));
  EXPECT_EQ(store.readValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Group"), "VELKO RODA32");
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_FALSE(std::filesystem::exists(hive + ".a1B2c3"));
  EXPECT_TRUE(std::filesystem::exists(live));                      // its writer runs
  EXPECT_TRUE(std::filesystem::exists(folder + "/other.tmp1-1"));  // not the hive's name
}

TEST_F(FileStore, ProcessesWritingAtOnceLoseNothing) {
  constexpr int kProcesses = 4, kValues = 12;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      FileSettingsStore mine(folder);
      bool ok = true;
      for (int v = 0; v < kValues; ++v)
        ok = mine.writeValue(HKCU, "Shared\\P" + std::to_string(p), "v" + std::to_string(v),
                             std::to_string(p * 100 + v)) &&
             ok;
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProcesses; ++p)
    for (int v = 0; v < kValues; ++v)
      EXPECT_EQ(store.readValue(HKCU, "Shared\\P" + std::to_string(p), "v" + std::to_string(v)),
                std::to_string(p * 100 + v));
}

// A store whose hives hold nothing any more leaves no file behind: no hive, no lock file, and no
// folder of its own above them (up to the folder it was given as the top).
TEST(FileStoreCleanUp, EmptiedHivesLeaveNothingBehind) {
  const std::string top = makeTempDir("top");
  const std::string folder = top + "/VELKO RODA32/registry";
  FileSettingsStore store(folder, top);
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\VELKO RODA32\\LOGVEN", "Version", "11"));
  ASSERT_TRUE(store.writeValue(HKLM, "Software\\Uninstall\\LOGVEN", "DisplayName", "x"));
  ASSERT_TRUE(store.deleteKey(HKCU, "Software"));
  EXPECT_FALSE(std::filesystem::exists(store.hiveFile(HKCU)));
  EXPECT_FALSE(std::filesystem::exists(store.hiveFile(HKCU) + ".lock"));
  EXPECT_TRUE(std::filesystem::exists(store.hiveFile(HKLM)));  // the other hive still holds a key
  ASSERT_TRUE(store.deleteKey(HKLM, "Software\\Uninstall\\LOGVEN"));
  deleteEmptyKeys(store, HKLM, "Software\\Uninstall");
  EXPECT_FALSE(std::filesystem::exists(top + "/VELKO RODA32"));
  EXPECT_TRUE(std::filesystem::is_directory(top));
  // And it works again from nothing.
  ASSERT_TRUE(store.writeValue(HKCU, "K", "v", "1"));
  EXPECT_EQ(store.readValue(HKCU, "K", "v"), "1");
}

TEST(FileStoreCleanUp, EmptyKeysGoUpToTheFirstThatHoldsSomething) {
  FileSettingsStore store(makeTempDir("empty"));
  ASSERT_TRUE(store.writeValue(HKCU, "Software\\Vendor", "note", "kept"));
  ASSERT_TRUE(store.createKey(HKCU, "Software\\Vendor\\Program\\Deeper"));
  ASSERT_TRUE(store.createKey(HKCU, "Software\\Other"));
  deleteEmptyKeys(store, HKCU, "Software\\Vendor\\Program\\Deeper");
  EXPECT_FALSE(store.keyExists(HKCU, "Software\\Vendor\\Program"));
  EXPECT_TRUE(store.keyExists(HKCU, "Software\\Vendor"));  // holds a value
  ASSERT_TRUE(store.deleteValue(HKCU, "Software\\Vendor", "note"));
  deleteEmptyKeys(store, HKCU, "Software\\Vendor");
  EXPECT_FALSE(store.keyExists(HKCU, "Software\\Vendor"));
  EXPECT_TRUE(store.keyExists(HKCU, "Software"));            // holds another key
  deleteEmptyKeys(store, HKU, ".Default\\Software\\Other");  // the current user's, by its other name
  EXPECT_FALSE(store.keyExists(HKCU, "Software"));
}

// Writers that keep emptying the hive (so its file and lock file keep going) and filling it again
// lose nothing: a writer that waited for a lock file that went meanwhile takes the new one.
TEST(FileStoreCleanUp, ProcessesEmptyingAndFillingAtOnceLoseNothing) {
  const std::string top = makeTempDir("churn");
  const std::string folder = top + "/store";
  constexpr int kProcesses = 4, kRounds = 150;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      FileSettingsStore mine(folder, top);
      const std::string key = "P" + std::to_string(p);  // a key at the top: the hive empties often
      int lost = 0;
      for (int r = 0; r < kRounds; ++r) {
        if (!mine.writeValue(HKCU, key, "round", std::to_string(r)) ||
            mine.readValue(HKCU, key, "round") != std::to_string(r) || !mine.deleteKey(HKCU, key))
          ++lost;
      }
      _exit(lost == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// Registry: the key object in the manner of the form library.
class RegistryKey : public ::testing::Test {
 protected:
  void SetUp() override { setSettingsStore(std::make_unique<FileSettingsStore>(makeTempDir("reg"))); }
  void TearDown() override { setSettingsStore(nullptr); }
};

TEST_F(RegistryKey, OpenWithAndWithoutCreating) {
  Registry reg;
  EXPECT_FALSE(reg.openKey("Software\\VELKO RODA32\\LOGVEN", false));
  EXPECT_FALSE(reg.isOpen());
  EXPECT_EQ(reg.readString("Version"), "");  // nothing open reads as empty
  EXPECT_FALSE(reg.writeString("Version", "11"));
  ASSERT_TRUE(reg.openKey("Software\\VELKO RODA32\\LOGVEN", true));
  EXPECT_EQ(reg.readString("Version"), "");  // a missing value reads as empty
  EXPECT_FALSE(reg.valueExists("Version"));
  ASSERT_TRUE(reg.writeString("Version", "11"));
  reg.closeKey();
  EXPECT_EQ(readSetting(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Version"), "11");

  Registry readOnly;
  ASSERT_TRUE(readOnly.openKeyReadOnly("Software\\VELKO RODA32\\LOGVEN"));
  EXPECT_FALSE(readOnly.writeString("Version", "12"));
  EXPECT_FALSE(readOnly.deleteValue("Version"));
  EXPECT_EQ(readOnly.readString("Version"), "11");
}

TEST_F(RegistryKey, ShellKeysAnswerFromTheHostFolders) {
  const std::string data = qEnvironmentVariable("XDG_DATA_HOME").toStdString();
  const std::string config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  Registry reg;
  ASSERT_TRUE(reg.openKeyReadOnly(kShellFoldersKey));
  EXPECT_EQ(reg.readString("Programs"), data + "/applications");
  EXPECT_EQ(reg.readString("Startup"), config + "/autostart");
  EXPECT_EQ(reg.readString("Desktop"), shellFolders().desktop());
  EXPECT_EQ(reg.readString("Favorites"), "");
  EXPECT_EQ(readSetting(RootKey::CurrentUser, kMapGroupsKey, "StartUp"), "スタートアップ");
  // The machine's hive has no such keys.
  EXPECT_EQ(readSetting(RootKey::LocalMachine, kMapGroupsKey, "StartUp"), "");
  // A value stored by the user wins.
  ASSERT_TRUE(settingsStore().writeValue(RootKey::CurrentUser, kMapGroupsKey, "StartUp", "自動起動"));
  EXPECT_EQ(readSetting(RootKey::CurrentUser, kMapGroupsKey, "StartUp"), "自動起動");
}

}  // namespace
}  // namespace logven::platform
