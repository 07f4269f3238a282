// logven-help: the help viewer that LOGVEN opens its help document LOGVEN.HLP in.
// The command line is described in help_args.h.
#include "HelpWindow.h"
#include "help_args.h"
#include "help_document.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("logven-help"));
    // Qt's own dialog texts (file dialogs, standard buttons) in Japanese, when the translations are there.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    using namespace logven::help;

    const HelpArgs args = parseHelpArgs(QApplication::arguments().mid(1));
    if (!args.error.isEmpty()) {
        QMessageBox::warning(nullptr, QStringLiteral("ヘルプ"), args.error);
        return 2;
    }
    HelpWindow window;
    if (!args.file.isEmpty()) {
        const ParseResult loaded = loadHelpDocument(args.file);
        if (!loaded.ok()) {
            // The pages on using help are still worth showing when asked for.
            QMessageBox::warning(nullptr, QStringLiteral("ヘルプ"), loaded.error);
            if (args.page != StartPage::HelpOnHelp) return 1;
        } else {
            window.setDocument(loaded.document);
        }
    }
    window.show();
    window.start(args);
    return QApplication::exec();
}
