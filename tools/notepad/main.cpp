// logven-notepad: the text editor that LOGVEN opens its result file in.
// Usage: logven-notepad [FILE]   (several arguments are joined by blanks, as an unquoted path)
#include "NotepadWindow.h"

#include <QApplication>
#include <QStringList>

#include "platform/DesktopApplication.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("logven-notepad"));
    logven::platform::PrepareDesktopApplication();  // Qt's texts in Japanese, the program's icon
    logven::notepad::NotepadWindow window;
    const QStringList args = QApplication::arguments().mid(1);
    window.show();
    if (!args.isEmpty() && !window.openFile(args.join(u' '))) return 1;
    return QApplication::exec();
}
