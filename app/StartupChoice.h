#pragma once
// The rules of the program's start: the run mode and the choice of the run's one window. Plain
// functions, so the whole choice table is tested without starting the program.
#include <string>

namespace logven {

// What a run of the program does.
enum class RunMode {
  Normal,            // the search window, or the install
  Uninstall,         // started with "/uninstall"
  SelfRemoval,       // the uninstaller's copy that removes the installed folder
  UninstallRefused,  // "/uninstall" while a window of the program is open
};

// The number the Windows original gave each mode (0, 1, 2, 999): the test build's log names it.
int RunModeNumber(RunMode mode);

// The run mode from the first argument and the executable's file name (without folder): "/uninstall"
// exactly gives Uninstall; else a file name equal, without letter case, to uninstallerName gives
// SelfRemoval; else Normal.
RunMode ChooseRunMode(const std::string& firstArgument, const std::string& executableFileName,
                      const std::string& uninstallerName);

enum class StartWindow { None, MainWindow, SetupWindow };

struct StartChoice {
  StartWindow window = StartWindow::None;
  RunMode runMode = RunMode::Normal;  // the mode the window is created with
};

// What the start needs to know from the host; asked only when the table needs it, in its order.
class StartQueries {
 public:
  virtual ~StartQueries() = default;
  virtual bool MainWindowExists() = 0;
  virtual bool SetupWindowExists() = 0;
  virtual std::string StoredVersionText() = 0;  // the settings value "Version" as stored
  // Whether an uninstall of the program is running (it removes what the main window works with).
  virtual bool UninstallRunning() { return false; }
};

// The window of the run by run mode, the open windows and the stored version. While an uninstall
// runs, a normal start ends without a window: neither the main window nor the installer opens.
StartChoice ChooseStartWindow(RunMode runMode, int appVersion, StartQueries& host);

}  // namespace logven
