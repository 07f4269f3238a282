#include <gtest/gtest.h>

#include "app/LOGVEN_Data.h"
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
  int runMode;
  bool mainOpen;
  bool setupOpen;
  bool uninstalling;
  const char* version;
  StartWindow window;
  int resultMode;
  const char* asked;  // the questions, in the order the table asks them
};

const ChoiceCase kChoices[] = {
    {"main window open ends the start", 0, true, false, false, "11", StartWindow::None, 0, "M"},
    {"main window open, version differs", 0, true, true, false, "10", StartWindow::None, 0, "M"},
    {"version matches", 0, false, false, false, "11", StartWindow::MainWindow, 0, "MUV"},
    {"leading zero matches", 0, false, false, false, "011", StartWindow::MainWindow, 0, "MUV"},
    {"matching version beside an installer", 0, false, true, false, "11", StartWindow::MainWindow, 0, "MUV"},
    {"no version installs", 0, false, false, false, "", StartWindow::SetupWindow, 0, "MUVS"},
    {"older version installs", 0, false, false, false, "10", StartWindow::SetupWindow, 0, "MUVS"},
    {"newer version installs", 0, false, false, false, "12", StartWindow::SetupWindow, 0, "MUVS"},
    {"installer open ends the start", 0, false, true, false, "10", StartWindow::None, 0, "MUVS"},
    {"uninstall running ends a matching start", 0, false, false, true, "11", StartWindow::None, 0, "MU"},
    {"uninstall running ends an installing start", 0, false, false, true, "", StartWindow::None, 0, "MU"},
    {"uninstall", 1, false, false, false, "11", StartWindow::SetupWindow, 1, "MS"},
    {"uninstall while main window open", 1, true, false, false, "11", StartWindow::SetupWindow, 999, "M"},
    {"uninstall while installer open", 1, false, true, false, "11", StartWindow::SetupWindow, 999, "MS"},
    {"self-removal copy asks nothing", 2, true, true, false, "", StartWindow::SetupWindow, 2, ""},
};

TEST(StartupChoice, WholeTable) {
  for (const auto& c : kChoices) {
    FakeHost host;
    host.mainOpen = c.mainOpen;
    host.setupOpen = c.setupOpen;
    host.uninstalling = c.uninstalling;
    host.version = c.version;
    StartChoice choice = ChooseStartWindow(c.runMode, 11, host);
    EXPECT_EQ(choice.window, c.window) << c.name;
    EXPECT_EQ(choice.runMode, c.resultMode) << c.name;
    EXPECT_EQ(host.asked, c.asked) << c.name;
  }
}

TEST(StartupChoice, RunModeFromArgumentAndFileName) {
  const struct {
    const char* argument;
    const char* fileName;
    int mode;
  } cases[] = {
      {"", "LOGVEN", 0},
      {"/uninstall", "LOGVEN", 1},
      {"/UNINSTALL", "LOGVEN", 0},   // letter case counts for the argument
      {"/uninstall ", "LOGVEN", 0},  // byte for byte
      {"", "unin_velko000", 2},
      {"", "UNIN_VELKO000", 2},  // but not for the file name
      {"/DeleteFile", "unin_velko000", 2},
      {"/uninstall", "unin_velko000", 1},  // the argument wins
      {"", "unin_velko000.exe", 0},
      {"", "unin_velko001", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseRunMode(c.argument, c.fileName, "unin_velko000"), c.mode) << c.argument << " " << c.fileName;
}

TEST(StartupChoice, UninstallerNameKeepsLastThreeDigits) {
  EXPECT_EQ(MakeUninstallerName(0), "unin_velko000");
  EXPECT_EQ(MakeUninstallerName(7), "unin_velko007");
  EXPECT_EQ(MakeUninstallerName(42), "unin_velko042");
  EXPECT_EQ(MakeUninstallerName(1234), "unin_velko234");
}

TEST(StartupChoice, InitialiseRunStateFillsSharedState) {
  namespace D = LOGVEN_Data;
  D::RunMode = 5;
  InitialiseRunState("/opt/VuVIRU32/LOGVEN/LOGVEN", "");
  EXPECT_EQ(D::AppVersion, 11);
  EXPECT_EQ(D::AppId, "LOGVEN");
  EXPECT_EQ(D::AppTitle, "ログベン");
  EXPECT_EQ(D::AppDir, "/opt/VuVIRU32/LOGVEN/");
  EXPECT_EQ(D::RunMode, 0);
  EXPECT_EQ(D::UninstallerNo, 0);
  EXPECT_EQ(D::UninstallerName, "unin_velko000");

  InitialiseRunState("/home/u/.local/share/VELKO RODA32/Unin_Velko000", "/DeleteFile");
  EXPECT_EQ(D::AppDir, "/home/u/.local/share/VELKO RODA32/");
  EXPECT_EQ(D::RunMode, 2);

  InitialiseRunState("/LOGVEN", "/uninstall");
  EXPECT_EQ(D::AppDir, "/");
  EXPECT_EQ(D::RunMode, 1);
}

}  // namespace
}  // namespace logven
