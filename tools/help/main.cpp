// logven-help: the help viewer that LOGVEN opens its help document LOGVEN.HLP in.
// The command line is described in HelpArgs.h. One viewer runs per user: a later start hands its
// request to it (HelpInstance.h) and ends.
#include "HelpArgs.h"
#include "HelpInstance.h"
#include "HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "platform/DesktopApplication.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("logven-help"));
  logven::platform::prepareDesktopApplication();
  using namespace logven::help;

  const QStringList arguments = QApplication::arguments().mid(1);
  const HelpArgs args = requestArgs(arguments, QDir::currentPath());
  if (!args.error.isEmpty()) {
    QMessageBox::warning(nullptr, QStringLiteral("ヘルプ"), args.error);
    return 2;
  }
  if (passToRunningViewer(arguments)) return 0;

  HelpWindow window;
  QString shownFile;
  HelpServer server([&window, &shownFile](const QStringList& later, const QString& folder) {
    const HelpArgs request = requestArgs(later, folder);
    bringToFront(window);
    if (request.error.isEmpty()) showRequest(window, request, shownFile);
  });
  // Another viewer that took the socket meanwhile (two starts at once) takes this request too.
  if (!server.listen() && passToRunningViewer(arguments)) return 0;

  if (!showRequest(window, args, shownFile)) return 1;
  window.show();
  return QApplication::exec();
}
