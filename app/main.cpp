// LOGVEN: one program that is the search tool, its installer, its uninstaller and the copy that
// removes the installed folder. The start fills the shared state, chooses the run mode and creates
// the one window of the run (or none), then runs until that window closes.
#include <QApplication>
#include <QPointer>
#include <memory>

#include "app/LOGVEN_Data.h"
#include "app/StartupChoice.h"
#include "kit/ApplicationTitle.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "platform/DesktopApplication.h"
#include "platform/Registry.h"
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
  bool MainWindowExists() override { return Claim(platform::kMainWindowClass, mainClaim_); }
  bool SetupWindowExists() override { return Claim(platform::kSetupWindowClass, setupClaim_); }
  void ReleaseClaims() {
    mainClaim_.reset();
    setupClaim_.reset();
  }
  bool UninstallRunning() override { return platform::windowClassExists(platform::kUninstallClass); }
  std::string StoredVersionText() override {
    return platform::readSetting(platform::RootKey::CurrentUser, "Software\\VELKO RODA32\\" + LOGVEN_Data::AppId,
                                 "Version");
  }

 private:
  static bool Claim(const char* windowClass, std::unique_ptr<platform::WindowPresenceHold>& into) {
    bool open = false;
    into = platform::claimWindowClass(windowClass, open);
    return open;
  }

  std::unique_ptr<platform::WindowPresenceHold> mainClaim_, setupClaim_;
};

}  // namespace

int main(int argc, char** argv) {
  // 1. The application object; its name is the title that stands for the program on the task bar.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8("ログベン"));
  kit::SetApplicationTitle(QString::fromUtf8("ログベン"));
  platform::prepareDesktopApplication();
  // The run ends when its one window closes, not when some other window happens to be the last.
  QApplication::setQuitOnLastWindowClosed(false);

  // 2 to 6. The shared state and the run mode.
  InitialiseRunState(platform::executablePath(), argc > 1 ? std::string(argv[1]) : std::string());

  // 7. The window of the run.
  HostStartQueries host;
  StartChoice choice = ChooseStartWindow(LOGVEN_Data::RunMode, LOGVEN_Data::AppVersion, host);
  if (choice.window == StartWindow::None) {
    LOGVEN_RUN_POINT(NoWindow());
    return 0;
  }
  LOGVEN_Data::RunMode = choice.runMode;

  const char* windowClass =
      choice.window == StartWindow::MainWindow ? platform::kMainWindowClass : platform::kSetupWindowClass;
  // Announced before the window exists, so that a copy started meanwhile already sees it.
  std::unique_ptr<platform::WindowPresenceHold> presence = platform::holdWindowClass(windowClass);
  // An uninstall is announced apart from the installer window: a normal start waits for its end.
  std::unique_ptr<platform::WindowPresenceHold> uninstalling;
  if (LOGVEN_Data::RunMode == 1) uninstalling = platform::holdWindowClass(platform::kUninstallClass);
  host.ReleaseClaims();

  LOGVEN_RUN_POINT(BeforeWindow());
  QPointer<QWidget> window;
  if (choice.window == StartWindow::MainWindow)
    window = new TLOGVEN_VELKO();
  else
    window = new TLOGVEN_SETUP();
  window->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
  LOGVEN_RUN_POINT(WindowCreated(window, windowClass, LOGVEN_Data::RunMode));
  // A window that closed while it was being created ends the run here: the loop would wait forever.
  if (!window) return 0;
  // The installer works hidden in the uninstall modes (it may have set RunMode back to 0 when it
  // could not start, and then shows itself like the install case).
  if (choice.window == StartWindow::MainWindow || LOGVEN_Data::RunMode == 0) window->show();

  // 8. The message loop, until the window closes.
  int result = app.exec();
  delete window.data();  // still there when a test ended the run
  return result;
}
