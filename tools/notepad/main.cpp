// logven-notepad: the text editor that LOGVEN opens its result file in.
// Usage: logven-notepad [--keywords=HEX,...] [--at=OFFSET] [--] [FILE]
// (several file arguments are joined by blanks, as an unquoted path; the options are LOGVEN's own,
// see platform/ViewerOptions.h)
#include "DisplayInstance.h"
#include "NotepadWindow.h"
#include "PathNames.h"

#include <QApplication>
#include <cstdio>

#include "platform/DesktopApplication.h"
#include "platform/PathText.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("logven-notepad"));
  logven::platform::prepareDesktopApplication();  // Qt's texts in Japanese, the program's icon
  // The arguments as bytes: a file name need not be UTF-8.
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::optional<logven::platform::ViewerOrigin> origin = logven::platform::takeViewerOrigin(args);
  std::string error;
  const logven::platform::ViewerHints hints = logven::platform::takeViewerHints(args, &error);
  if (!error.empty()) std::fprintf(stderr, "logven-notepad: %s\n", error.c_str());
  std::string path;
  for (const std::string& arg : args) path += (path.empty() ? "" : " ") + arg;
  // A display that shows the file already goes to the post and comes to the front instead.
  const QString file = logven::notepad::absolutePathText(logven::platform::pathAsText(path));
  if (!path.empty() && logven::notepad::passToRunningDisplay(logven::notepad::pathBytes(file), hints)) return 0;
  logven::notepad::NotepadWindow window;
  if (origin) window.move(logven::platform::viewerPosition(window.size(), *origin));
  window.show();
  if (!path.empty() && !window.openFile(file, hints)) return 1;
  return QApplication::exec();
}
