// logven-notepad: the text editor that LOGVEN opens its result file in.
// Usage: logven-notepad [FILE]   (several arguments are joined by blanks, as an unquoted path)
#include "NotepadWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("logven-notepad"));
    // Qt's own dialog texts (file dialogs, standard buttons) in Japanese, when the translations are there.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    logven::notepad::NotepadWindow window;
    const QStringList args = QApplication::arguments().mid(1);
    window.show();
    if (!args.isEmpty() && !window.openFile(args.join(u' '))) return 1;
    return QApplication::exec();
}
