// logven-notepad: the text editor that LOGVEN opens its result file in.
// Usage: logven-notepad [--keywords=HEX,...] [--at=OFFSET] [--] [FILE]
// (several file arguments are joined by blanks, as an unquoted path; the options are LOGVEN's own,
// see platform/ViewerOptions.h)
#include "NotepadWindow.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "platform/DesktopApplication.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("logven-notepad"));
  logven::platform::prepareDesktopApplication();  // Qt's texts in Japanese, the program's icon
  logven::notepad::NotepadWindow window;
  // The arguments as bytes: a file name need not be UTF-8.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const logven::platform::ViewerHints hints = logven::platform::takeViewerHints(args, &error);
  if (!error.empty()) std::fprintf(stderr, "logven-notepad: %s\n", error.c_str());
  std::string path;
  for (const std::string& arg : args) path += (path.empty() ? "" : " ") + arg;
  window.show();
  if (!path.empty() && !window.openFile(QFile::decodeName(QByteArray::fromStdString(path)), hints)) return 1;
  return QApplication::exec();
}
