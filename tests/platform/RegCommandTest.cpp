/*
 * Tests runRegCommand, a command line over the settings store. Each call parses an add, query or
 * delete with its switches, reads any yes/no answer from the input stream, and writes results to
 * one stream and errors to another. It returns 0 on success and 1 on failure. The fixture installs
 * a FileSettingsStore in a fresh folder before each test and removes it afterwards, so each test
 * sees only its own keys. The last test runs the built logven-reg program against the user's
 * default store.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "RegCommand.h"
#include "TempHome.h"
#include "platform/FileSettingsStore.h"

namespace logven::tools {
namespace {

using platform::RootKey;

struct Result {
  int code;
  std::string out;
  std::string err;
};

// Runs the command on in-memory streams. The default empty input means that any question it asks
// gets no answer.
Result reg(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  int code = runRegCommand(args, in, out, err);
  return {code, out.str(), err.str()};
}

// The not-found message as it is written to the error stream, ending with a newline.
const std::string kNotFound = std::string(kRegNotFound) + "\n";
const std::string kKey = "HKCU\\Software\\VELKO RODA32\\LOGVEN";

class RegCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setSettingsStore(std::make_unique<platform::FileSettingsStore>(testing::makeTempDir("reg")));
  }
  void TearDown() override { platform::setSettingsStore(nullptr); }
  // The store currently installed, used to check the command's writes directly.
  platform::SettingsStore& store() { return platform::settingsStore(); }
};

TEST_F(RegCommand, AddThenQuery) {
  EXPECT_EQ(reg({"add", kKey, "/v", "Version", "/d", "11", "/f"}).code, 0);
  EXPECT_EQ(reg({"add", kKey, "/v", "Group", "/t", "REG_SZ", "/d", "VELKO SOFT"}).code, 0);
  EXPECT_EQ(reg({"add", kKey + "\\Sub"}).code, 0);
  Result all = reg({"query", kKey});
  EXPECT_EQ(all.code, 0);
  // The key's full root name follows a blank line. Each value is indented four spaces, with name,
  // REG_SZ and data separated by four spaces. A blank line and the full path of each subkey come
  // after the values.
  EXPECT_EQ(all.out,
            "\nHKEY_CURRENT_USER\\Software\\VELKO RODA32\\LOGVEN\n"
            "    Version    REG_SZ    11\n"
            "    Group    REG_SZ    VELKO SOFT\n"
            "\n"
            "HKEY_CURRENT_USER\\Software\\VELKO RODA32\\LOGVEN\\Sub\n");
  // The command word and the value name match whatever their case, while the output shows the name
  // as it was stored, "Version".
  Result one = reg({"QUERY", "HKEY_CURRENT_USER\\Software\\VELKO RODA32\\LOGVEN", "/v", "version"});
  EXPECT_EQ(one.code, 0);
  EXPECT_EQ(one.out, "\nHKEY_CURRENT_USER\\Software\\VELKO RODA32\\LOGVEN\n    Version    REG_SZ    11\n\n");
  EXPECT_EQ(store().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Group"), "VELKO SOFT");
}

TEST_F(RegCommand, MissingKeyOrValue) {
  EXPECT_EQ(reg({"add", kKey, "/v", "Version", "/d", "11"}).code, 0);
  // Each case must give exit 1, the message on the error stream and nothing on the output. The
  // HKLM delete fails because the key exists only under HKCU.
  const std::vector<std::vector<std::string>> missing = {
      {"query", "HKCU\\Software\\Nothing"},
      {"query", kKey, "/v", "Nope"},
      {"delete", kKey, "/v", "Nope", "/f"},
      {"delete", "HKLM\\Software\\VELKO RODA32\\LOGVEN", "/f"},
  };
  for (const auto& args : missing) {
    Result r = reg(args);
    EXPECT_EQ(r.code, 1) << args[1];
    EXPECT_EQ(r.err, kNotFound) << args[1];
    EXPECT_EQ(r.out, "") << args[1];
  }
}

TEST_F(RegCommand, EmptyDataAndUnnamedValue) {
  // /v without /d stores an empty string, which reads as "" and not as a missing value.
  EXPECT_EQ(reg({"add", kKey, "/v", "Version", "/f"}).code, 0);
  EXPECT_EQ(store().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Version"), "");
  // /ve names the unnamed value, which query shows as "(Default)".
  EXPECT_EQ(reg({"add", kKey, "/ve", "/d", "default", "/f"}).code, 0);
  Result r = reg({"query", kKey, "/ve"});
  EXPECT_EQ(r.out, "\nHKEY_CURRENT_USER\\Software\\VELKO RODA32\\LOGVEN\n    (Default)    REG_SZ    default\n\n");
}

TEST_F(RegCommand, AsksBeforeOverwritingOrDeletingWithoutForce) {
  reg({"add", kKey, "/v", "Version", "/d", "11"});
  // Without /f the command asks on the output stream. A "no" keeps the old value and still exits
  // with 0.
  Result no = reg({"add", kKey, "/v", "Version", "/d", "12"}, "no\n");
  EXPECT_EQ(no.code, 0);
  EXPECT_NE(no.out.find("Value Version exists, overwrite (Yes/No)?"), std::string::npos);
  EXPECT_EQ(store().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Version"), "11");
  EXPECT_EQ(reg({"add", kKey, "/v", "Version", "/d", "12"}, "yes\n").code, 0);
  EXPECT_EQ(store().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Version"), "12");

  // With no answer at all, the key must survive.
  reg({"delete", kKey}, "");  // no answer at all is no
  EXPECT_TRUE(store().keyExists(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN"));
  EXPECT_EQ(reg({"delete", kKey, "/v", "Version"}, "y\n").code, 0);
  EXPECT_FALSE(store().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Version"));
  // Deleting the parent key with /f removes the whole tree below it.
  EXPECT_EQ(reg({"delete", "HKCU\\Software\\VELKO RODA32", "/f"}).code, 0);
  EXPECT_FALSE(store().keyExists(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN"));
}

TEST_F(RegCommand, DeleteAllValuesKeepsTheKey) {
  reg({"add", kKey, "/v", "A", "/d", "1"});
  reg({"add", kKey, "/v", "B", "/d", "2"});
  reg({"add", kKey + "\\Sub", "/v", "C", "/d", "3"});
  // /va clears only this key's values; the subkey and its value stay.
  EXPECT_EQ(reg({"delete", kKey, "/va", "/f"}).code, 0);
  EXPECT_TRUE(store().valueNames(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN").empty());
  EXPECT_EQ(store().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN\\Sub", "C"), "3");
}

TEST_F(RegCommand, DefaultUserKeyIsTheCurrentUser) {
  // The key ".Default" under HKU is stored as the current user's, and query names the key as it
  // was asked, with HKU written as HKEY_USERS.
  EXPECT_EQ(reg({"add", "HKU\\.Default\\Software\\Unin_VELKO RODA32", "/v", "EXEPATH", "/d", "/opt/ログ", "/f"}).code,
            0);
  EXPECT_EQ(store().readValue(RootKey::CurrentUser, "Software\\Unin_VELKO RODA32", "EXEPATH"), "/opt/ログ");
  Result r = reg({"query", "HKEY_USERS\\.Default\\Software\\Unin_VELKO RODA32"});
  EXPECT_EQ(r.out, "\nHKEY_USERS\\.Default\\Software\\Unin_VELKO RODA32\n    EXEPATH    REG_SZ    /opt/ログ\n\n");
}

TEST_F(RegCommand, BadCommandLines) {
  // Each of these command lines must fail with exit 1 and an error that begins with "ERROR:
  // Invalid syntax.".
  const std::vector<std::vector<std::string>> syntax = {
      {},
      {"query"},
      {"copy", kKey},
      {"query", kKey, "/v"},
      {"query", kKey, "/d", "x"},
      {"add", kKey, "/t", "REG_DWORD", "/d", "1"},
      {"add", kKey, "/v", "a", "/ve"},
      {"add", kKey, "/x"},
  };
  for (const auto& args : syntax) {
    Result r = reg(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("ERROR: Invalid syntax.", 0), 0u) << r.err;
  }
  // HKCR is not one of the accepted roots, so it gives a key-name error rather than a syntax
  // error.
  Result key = reg({"query", "HKCR\\Software"});
  EXPECT_EQ(key.code, 1);
  EXPECT_EQ(key.err.rfind("ERROR: Invalid key name.", 0), 0u);
  // /? prints the usage to the output stream and exits with 0.
  Result help = reg({"/?"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("logven-reg query"), std::string::npos);
}

// The program itself, as a user or a script runs it.
TEST(RegProgram, RunsAgainstTheUsersStore) {
  // "2>&1" merges the program's error output into the captured text, and WEXITSTATUS takes the
  // exit code from the status that pclose returns.
  const std::string bin = std::string(LOGVEN_BIN_DIR) + "/logven-reg";
  auto run = [&](const std::string& args, std::string* out) {
    FILE* p = ::popen((bin + " " + args + " 2>&1").c_str(), "r");
    std::string text;
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    int status = ::pclose(p);
    if (out) *out = text;
    return WEXITSTATUS(status);
  };
  std::string out;
  EXPECT_EQ(run("add 'HKCU\\Software\\VELKO RODA32\\LOGVEN' /v Version /d 11 /f", &out), 0);
  EXPECT_EQ(out, "The operation completed successfully.\n");
  // Written where this process's store reads: the same user's store.
  platform::setSettingsStore(nullptr);
  EXPECT_EQ(platform::settingsStore().readValue(RootKey::CurrentUser, "Software\\VELKO RODA32\\LOGVEN", "Version"),
            "11");
  EXPECT_EQ(run("query 'HKCU\\Software\\VELKO RODA32\\LOGVEN' /v Version", &out), 0);
  EXPECT_EQ(out, "\nHKEY_CURRENT_USER\\Software\\VELKO RODA32\\LOGVEN\n    Version    REG_SZ    11\n\n");
  // A missing value gives exit 1, and the not-found message arrives through the merged error
  // output.
  EXPECT_EQ(run("query 'HKCU\\Software\\VELKO RODA32\\LOGVEN' /v Gone", &out), 1);
  EXPECT_EQ(out, kNotFound);
}

}  // namespace
}  // namespace logven::tools
