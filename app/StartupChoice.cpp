#include "app/StartupChoice.h"

#include "app/LOGVEN_Data.h"
#include "engine/ResultFile.h"
#include "shiftjis/AsciiCase.h"
#include "shiftjis/FolderPath.h"

namespace logven {

std::string MakeUninstallerName(int uninstallerNo) {
  std::string digits = "000" + std::to_string(uninstallerNo);
  return "unin_velko" + digits.substr(digits.size() - 3);
}

int ChooseRunMode(const std::string& firstArgument, const std::string& executableFileName,
                  const std::string& uninstallerName) {
  if (firstArgument == "/uninstall") return 1;
  return text::AsciiLower(executableFileName) == uninstallerName ? 2 : 0;
}

void InitialiseRunState(const std::string& executablePath, const std::string& firstArgument) {
  namespace D = LOGVEN_Data;
  D::AppVersion = 11;
  D::AppId = "LOGVEN";
  D::AppTitle = "ログベン";
  std::size_t slash = executablePath.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : executablePath.substr(0, slash + 1);
  std::string fileName = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
  D::AppDir = text::YenAdd(folder);
  D::ExePath = executablePath;
  D::RunMode = 0;
  D::UninstallerNo = 0;
  D::UninstallerName = MakeUninstallerName(D::UninstallerNo);
  D::RunMode = ChooseRunMode(firstArgument, fileName, D::UninstallerName);
}

StartChoice ChooseStartWindow(int runMode, int appVersion, StartQueries& host) {
  switch (runMode) {
    case 0:
      // The open main window is looked for before the store is read.
      if (host.MainWindowExists() || host.UninstallRunning()) return {StartWindow::None, 0};
      if (engine::StoredVersionNumber(host.StoredVersionText()) == appVersion) return {StartWindow::MainWindow, 0};
      if (host.SetupWindowExists()) return {StartWindow::None, 0};
      return {StartWindow::SetupWindow, 0};
    case 1:
      if (host.MainWindowExists() || host.SetupWindowExists()) return {StartWindow::SetupWindow, 999};
      return {StartWindow::SetupWindow, 1};
    default:
      return {StartWindow::SetupWindow, runMode};
  }
}

}  // namespace logven
