// LOGVEN: one program that is the search tool, its installer, its uninstaller and the copy that
// removes the installed folder. The start makes the program's identity, chooses the run mode and
// creates the one window of the run (or none), handing it the identity, then runs until that window
// closes.
#include <QApplication>
#include <QPointer>
#include <memory>

#include "app/StartupChoice.h"
#include "identity/ProgramIdentity.h"
#include "identity/ProgramSettings.h"
#include "kit/ApplicationTitle.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "platform/DesktopApplication.h"
#include "platform/SystemFolders.h"
#include "platform/WindowPresence.h"
#include "setup/TLOGVEN_SETUP.h"

// The test build (tests/CMakeLists.txt) steps in at points of the start; the program that users run
// is compiled without LOGVEN_SCRIPTED_RUN and has none.
#ifdef LOGVEN_SCRIPTED_RUN
#include "RunHooks.h"
#define LOGVEN_RUN_POINT(call) logven::runhooks::call
#else
#define LOGVEN_RUN_POINT(call) static_cast<void>(0)
#endif

namespace {

using namespace logven;

// Each look for an open window claims its class, and the claims last until the run's own window
// has announced itself (ReleaseClaims): a copy started at the same instant finds the class claimed
// and counts it as open, so two starts cannot both open the window.
class HostStartQueries : public StartQueries {
 public:
  explicit HostStartQueries(const ProgramSettings& settings) : settings_(settings) {}
  bool MainWindowExists() override { return Claim(platform::kMainWindowClass, mainClaim_); }
  bool SetupWindowExists() override { return Claim(platform::kSetupWindowClass, setupClaim_); }
  void ReleaseClaims() {
    mainClaim_.reset();
    setupClaim_.reset();
  }
  bool UninstallRunning() override { return platform::windowClassExists(platform::kUninstallClass); }
  std::string StoredVersionText() override { return settings_.versionText(); }

 private:
  static bool Claim(const char* windowClass, std::unique_ptr<platform::WindowPresenceHold>& into) {
    bool open = false;
    into = platform::claimWindowClass(windowClass, open);
    return open;
  }

  const ProgramSettings& settings_;
  std::unique_ptr<platform::WindowPresenceHold> mainClaim_, setupClaim_;
};

}  // namespace

int main(int argc, char** argv) {
  // 1. The application object; its name is the title that stands for the program on the task bar.
  QApplication app(argc, argv);
  // 2 to 6. The program's identity and the run mode.
  const ProgramIdentity identity = ProgramIdentity::forExecutable(platform::executablePath());
  const std::string exeName = identity.exePath().substr(identity.exePath().rfind('/') + 1);
  const RunMode startMode =
      ChooseRunMode(argc > 1 ? std::string(argv[1]) : std::string(), exeName, identity.uninstallerName());
  QApplication::setApplicationName(QString::fromStdString(identity.title()));
  kit::SetApplicationTitle(QString::fromStdString(identity.title()));
  platform::prepareDesktopApplication();
  // The run ends when its one window closes, not when some other window happens to be the last.
  QApplication::setQuitOnLastWindowClosed(false);

  // 7. The window of the run.
  const ProgramSettings settings(identity);
  HostStartQueries host(settings);
  const StartChoice choice = ChooseStartWindow(startMode, identity.version(), host);
  if (choice.window == StartWindow::None) {
    LOGVEN_RUN_POINT(NoWindow());
    return 0;
  }

  const char* windowClass =
      choice.window == StartWindow::MainWindow ? platform::kMainWindowClass : platform::kSetupWindowClass;
  // Announced before the window exists, so that a copy started meanwhile already sees it.
  std::unique_ptr<platform::WindowPresenceHold> presence = platform::holdWindowClass(windowClass);
  // An uninstall is announced apart from the installer window: a normal start waits for its end.
  std::unique_ptr<platform::WindowPresenceHold> uninstalling;
  if (choice.runMode == RunMode::Uninstall) uninstalling = platform::holdWindowClass(platform::kUninstallClass);
  host.ReleaseClaims();

  LOGVEN_RUN_POINT(BeforeWindow());
  QPointer<QWidget> window;
  QPointer<TLOGVEN_SETUP> setupWindow;
  if (choice.window == StartWindow::MainWindow)
    window = new TLOGVEN_VELKO(identity);
  else
    window = setupWindow = new TLOGVEN_SETUP(identity, choice.runMode);
  // The installer may have gone back to the install mode when it could not start.
  const RunMode runMode = setupWindow ? setupWindow->runMode() : choice.runMode;
  window->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
  LOGVEN_RUN_POINT(WindowCreated(window, windowClass, runMode));
  // A window that closed while it was being created ends the run here: the loop would wait forever.
  if (!window) return 0;
  // The installer works hidden in the uninstall modes (back in the install mode after it could not
  // start, it shows itself like the install case).
  if (choice.window == StartWindow::MainWindow || runMode == RunMode::Normal) window->show();

  // 8. The message loop, until the window closes.
  int result = app.exec();
  delete window.data();  // still there when a test ended the run
  return result;
}
