/*
 * Turns the first argument and executable name into a run mode, then picks the run's window from
 * the mode and the host's answers, which are asked only as each branch needs them.
 */
#include "app/StartupChoice.h"

#include "engine/ResultFile.h"
#include "shiftjis/AsciiCase.h"

namespace logven {

int RunModeNumber(RunMode mode) {
  switch (mode) {
    case RunMode::Normal:
      return 0;
    case RunMode::Uninstall:
      return 1;
    case RunMode::SelfRemoval:
      return 2;
    case RunMode::UninstallRefused:
      break;
  }
  return 999;
}

RunMode ChooseRunMode(const std::string& firstArgument, const std::string& executableFileName,
                      const std::string& uninstallerName) {
  if (firstArgument == "/uninstall") return RunMode::Uninstall;
  // Only the executable name is lowered, so uninstallerName must already be lower case to match.
  return text::AsciiLower(executableFileName) == uninstallerName ? RunMode::SelfRemoval : RunMode::Normal;
}

StartChoice ChooseStartWindow(RunMode runMode, int appVersion, StartQueries& host) {
  switch (runMode) {
    case RunMode::Normal:
      // The open main window is looked for before the store is read.
      if (host.MainWindowExists() || host.UninstallRunning()) return {StartWindow::None, RunMode::Normal};
      // A stored version equal to appVersion opens the main window; any other, such as 10 against
      // 11, leads to the installer.
      if (engine::StoredVersionNumber(host.StoredVersionText()) == appVersion)
        return {StartWindow::MainWindow, RunMode::Normal};
      if (host.SetupWindowExists()) return {StartWindow::None, RunMode::Normal};
      return {StartWindow::SetupWindow, RunMode::Normal};
    case RunMode::Uninstall:
      if (host.MainWindowExists() || host.SetupWindowExists())
        return {StartWindow::SetupWindow, RunMode::UninstallRefused};
      return {StartWindow::SetupWindow, RunMode::Uninstall};
    default:
      // Other modes open the installer without asking the host.
      return {StartWindow::SetupWindow, runMode};
  }
}

}  // namespace logven
