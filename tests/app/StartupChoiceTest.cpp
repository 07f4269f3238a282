/*
 * Checks how the start is decided. ChooseStartWindow is run against a table of host states, with a
 * fake host whose queries record the order in which they were asked. ChooseRunMode is checked from
 * the command argument and the executable's file name. Finally, each run mode must keep its fixed
 * number.
 */
#include <gtest/gtest.h>

#include "app/StartupChoice.h"

namespace logven {
namespace {

// Answers the start's questions and records which were asked, in order.
class FakeHost : public StartQueries {
 public:
  bool mainOpen = false;
  bool setupOpen = false;
  bool uninstalling = false;
  std::string version;
  // Each query appends its letter, so one string shows both which questions were asked and in what
  // order.
  std::string asked;

  bool MainWindowExists() override {
    asked += "M";
    return mainOpen;
  }
  bool SetupWindowExists() override {
    asked += "S";
    return setupOpen;
  }
  bool UninstallRunning() override {
    asked += "U";
    return uninstalling;
  }
  std::string StoredVersionText() override {
    asked += "V";
    return version;
  }
};

struct ChoiceCase {
  const char* name;
  RunMode runMode;
  bool mainOpen;
  bool setupOpen;
  bool uninstalling;
  const char* version;
  StartWindow window;
  RunMode resultMode;
  const char* asked;  // the questions, in the order the table asks them
};

// In Normal mode, an open main window ends the start after "M" alone. Otherwise "U" is asked, and
// a running uninstall ends the start there. Next "V" is asked, and a version equal in number to 11
// ("011" counts) opens the main window without asking "S". A missing or different version asks
// "S", and an open setup window then ends the start. Uninstall asks "S" only when the main window
// is closed, and either open window turns the mode into UninstallRefused. SelfRemoval asks
// nothing.
const ChoiceCase kChoices[] = {
    {"main window open ends the start", RunMode::Normal, true, false, false, "11", StartWindow::None, RunMode::Normal,
     "M"},
    {"main window open, version differs", RunMode::Normal, true, true, false, "10", StartWindow::None, RunMode::Normal,
     "M"},
    {"version matches", RunMode::Normal, false, false, false, "11", StartWindow::MainWindow, RunMode::Normal, "MUV"},
    {"leading zero matches", RunMode::Normal, false, false, false, "011", StartWindow::MainWindow, RunMode::Normal,
     "MUV"},
    {"matching version beside an installer", RunMode::Normal, false, true, false, "11", StartWindow::MainWindow,
     RunMode::Normal, "MUV"},
    {"no version installs", RunMode::Normal, false, false, false, "", StartWindow::SetupWindow, RunMode::Normal,
     "MUVS"},
    {"older version installs", RunMode::Normal, false, false, false, "10", StartWindow::SetupWindow, RunMode::Normal,
     "MUVS"},
    {"newer version installs", RunMode::Normal, false, false, false, "12", StartWindow::SetupWindow, RunMode::Normal,
     "MUVS"},
    {"installer open ends the start", RunMode::Normal, false, true, false, "10", StartWindow::None, RunMode::Normal,
     "MUVS"},
    {"uninstall running ends a matching start", RunMode::Normal, false, false, true, "11", StartWindow::None,
     RunMode::Normal, "MU"},
    {"uninstall running ends an installing start", RunMode::Normal, false, false, true, "", StartWindow::None,
     RunMode::Normal, "MU"},
    {"uninstall", RunMode::Uninstall, false, false, false, "11", StartWindow::SetupWindow, RunMode::Uninstall, "MS"},
    {"uninstall while main window open", RunMode::Uninstall, true, false, false, "11", StartWindow::SetupWindow,
     RunMode::UninstallRefused, "M"},
    {"uninstall while installer open", RunMode::Uninstall, false, true, false, "11", StartWindow::SetupWindow,
     RunMode::UninstallRefused, "MS"},
    {"self-removal copy asks nothing", RunMode::SelfRemoval, true, true, false, "", StartWindow::SetupWindow,
     RunMode::SelfRemoval, ""},
};

TEST(StartupChoice, WholeTable) {
  for (const auto& c : kChoices) {
    FakeHost host;
    host.mainOpen = c.mainOpen;
    host.setupOpen = c.setupOpen;
    host.uninstalling = c.uninstalling;
    host.version = c.version;
    // 11 is the program's own version, against which the stored version text is compared.
    StartChoice choice = ChooseStartWindow(c.runMode, 11, host);
    EXPECT_EQ(choice.window, c.window) << c.name;
    EXPECT_EQ(choice.runMode, c.resultMode) << c.name;
    EXPECT_EQ(host.asked, c.asked) << c.name;
  }
}

// The argument must equal "/uninstall" byte for byte, and it wins over the file name. The file
// name must match the uninstaller name whole but without letter case. Any other argument leaves
// self-removal untouched.
TEST(StartupChoice, RunModeFromArgumentAndFileName) {
  const struct {
    const char* argument;
    const char* fileName;
    RunMode mode;
  } cases[] = {
      {"", "LOGVEN", RunMode::Normal},
      {"/uninstall", "LOGVEN", RunMode::Uninstall},
      {"/UNINSTALL", "LOGVEN", RunMode::Normal},   // letter case counts for the argument
      {"/uninstall ", "LOGVEN", RunMode::Normal},  // byte for byte
      {"", "unin_velko000", RunMode::SelfRemoval},
      {"", "UNIN_VELKO000", RunMode::SelfRemoval},  // but not for the file name
      {"/DeleteFile", "unin_velko000", RunMode::SelfRemoval},
      {"/uninstall", "unin_velko000", RunMode::Uninstall},  // the argument wins
      {"", "unin_velko000.exe", RunMode::Normal},
      {"", "unin_velko001", RunMode::Normal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseRunMode(c.argument, c.fileName, "unin_velko000"), c.mode) << c.argument << " " << c.fileName;
}

// The log records these numbers, so they must not shift if modes are reordered; UninstallRefused
// is 999.
TEST(StartupChoice, RunModesKeepTheirNumbersForTheLog) {
  EXPECT_EQ(RunModeNumber(RunMode::Normal), 0);
  EXPECT_EQ(RunModeNumber(RunMode::Uninstall), 1);
  EXPECT_EQ(RunModeNumber(RunMode::SelfRemoval), 2);
  EXPECT_EQ(RunModeNumber(RunMode::UninstallRefused), 999);
}

}  // namespace
}  // namespace logven
