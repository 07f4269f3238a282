#pragma once
// A fresh world for one installer test in this process: program files to install from, shell
// folders of its own, an empty settings store, the real Program Manager stand-in working in those
// folders, and the kit's boxes answered and recorded.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "BoxWatch.h"
#include "app/StartupChoice.h"
#include "identity/ProgramIdentity.h"
#include "platform/SettingsStore.h"
#include "platform/ShellFolders.h"

namespace logven::testing {

class TestShellFolders : public platform::ShellFolders {
 public:
  TestShellFolders(std::string root, std::string startupName)
      : root_(std::move(root)), startupName_(std::move(startupName)) {}
  std::string programs() override { return root_ + "/applications"; }
  std::string desktop() override { return root_ + "/Desktop"; }
  std::string startup() override { return root_ + "/autostart"; }
  std::string startupGroupName() override { return startupName_; }

 private:
  std::string root_, startupName_;
};

class SetupFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the yes/no questions in turn (7 after the list); messages close with "ＯＫ".
  void answer(std::vector<int> answers);
  // The texts of the boxes shown so far, of one kind.
  std::vector<QString> boxTexts(boxwatch::BoxKind kind) const;
  std::vector<QString> messages() const { return boxTexts(boxwatch::BoxKind::Velko); }
  std::vector<QString> questions() const { return boxTexts(boxwatch::BoxKind::YesNo); }

  // Reads a value of the store ("" when missing).
  static std::string value(platform::RootKey root, const std::string& key, const std::string& name);
  static bool keyExists(platform::RootKey root, const std::string& key);
  std::string groupEntry(const std::string& group) const;  // the .desktop path of the program's item

  // The program as it runs: from exePath (source + "LOGVEN" unless a test starts it elsewhere).
  ProgramIdentity program() const { return ProgramIdentity::forExecutable(exePath); }

  std::string source;   // the folder the program runs from (AppDir), with its separator
  std::string exePath;  // the running program
  std::string shell;    // root of this test's shell folders
};

}  // namespace logven::testing
