#pragma once
// The rules of the program's start: the shared state of one run and the choice of its one window.
// Plain functions, so the whole choice table is tested without starting the program.
#include <string>

namespace logven {

// Fills LOGVEN_Data from the executable's full path and the first command-line argument:
// AppVersion, AppId, AppTitle, AppDir, ExePath, RunMode (0, 1 for "/uninstall", 2 for the self-removal
// copy's file name), UninstallerNo and UninstallerName.
void InitialiseRunState(const std::string& executablePath, const std::string& firstArgument);

// "unin_velko" + the last three digits of ("000" + number); no suffix on this host.
std::string MakeUninstallerName(int uninstallerNo);

// RunMode from the first argument and the executable's file name (without folder): "/uninstall"
// exactly gives 1; else a file name equal, without letter case, to uninstallerName gives 2; else 0.
int ChooseRunMode(const std::string& firstArgument, const std::string& executableFileName,
                  const std::string& uninstallerName);

enum class StartWindow { None, MainWindow, SetupWindow };

struct StartChoice {
  StartWindow window = StartWindow::None;
  int runMode = 0;  // the RunMode the window is created with
};

// What the start needs to know from the host; asked only when the table needs it, in its order.
class StartQueries {
 public:
  virtual ~StartQueries() = default;
  virtual bool MainWindowExists() = 0;
  virtual bool SetupWindowExists() = 0;
  virtual std::string StoredVersionText() = 0;  // HKCU "Software\VELKO RODA32\LOGVEN" "Version"
  // Whether an uninstall of the program is running (it removes what the main window works with).
  virtual bool UninstallRunning() { return false; }
};

// The window of the run by run mode, the open windows and the stored version. While an uninstall
// runs, a normal start ends without a window: neither the main window nor the installer opens.
StartChoice ChooseStartWindow(int runMode, int appVersion, StartQueries& host);

}  // namespace logven
