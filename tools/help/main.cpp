// logven-help: the help viewer that LOGVEN opens its help document LOGVEN.HLP in.
// The command line is described in HelpArgs.h. One viewer runs per user: a later start hands its
// request to it (HelpInstance.h) and ends.
#include "HelpArgs.h"
#include "HelpInstance.h"
#include "HelpWindow.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/DesktopApplication.h"
#include "platform/PathText.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("logven-help"));
  logven::platform::prepareDesktopApplication();
  using namespace logven::help;

  // The arguments by their bytes: a file name need not be UTF-8.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << logven::platform::pathAsText(std::string_view(argv[i]));
  const HelpArgs args = requestArgs(arguments, currentFolderText());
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
  if (args.origin) window.move(logven::platform::viewerPosition(window.size(), *args.origin));
  window.show();
  return QApplication::exec();
}
