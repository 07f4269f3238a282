/*
 * Gives the help viewer one running instance per user, on top of the LocalRequest exchange. A
 * later start packs its current folder and arguments with QDataStream and sends them. The running
 * viewer's HelpServer unpacks them and calls its handler only after the sender has its answer.
 * requestArgs resolves the file against the sender's folder, showRequest loads and shows it, and
 * bringToFront raises the window.
 */
#include "HelpInstance.h"

#include "HelpDocument.h"
#include "HelpWindow.h"

#include <QDataStream>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include "platform/PathText.h"
#include "platform/SystemFolders.h"

namespace logven::help {
namespace {

// A request: the sender's current folder, then its arguments.
QByteArray packRequest(const QStringList& arguments) {
  QByteArray body;
  QDataStream out(&body, QIODevice::WriteOnly);
  // The folder goes first, then the list, the order in which HelpServer reads them back.
  out << currentFolderText() << arguments;
  return body;
}

}  // namespace

QString currentFolderText() {
  return platform::pathAsText(platform::currentFolder());
}

QString helpServerName() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
      .filePath(QStringLiteral("logven-help"));
}

bool passToRunningViewer(const QStringList& arguments) {
  return tools::sendLocalRequest(helpServerName(), packRequest(arguments));
}

HelpServer::HelpServer(Handler handler, QObject* parent)
    : QObject(parent), server_(
                           [this](const QByteArray& request) -> std::function<void()> {
                             QDataStream body(request);
                             QString folder;
                             QStringList arguments;
                             body >> folder >> arguments;
                             // A block that does not unpack as a string followed by a string list
                             // is refused, so the sender handles its arguments itself.
                             if (body.status() != QDataStream::Ok) return {};
                             // The action carries its own copies of folder and arguments, because
                             // it runs after the request bytes are gone.
                             return [this, folder, arguments] { handler_(arguments, folder); };
                           },
                           this),
      handler_(std::move(handler)) {}

bool HelpServer::listen() {
  return server_.listen(helpServerName());
}

HelpArgs requestArgs(const QStringList& arguments, const QString& folder) {
  HelpArgs args = parseHelpArgs(arguments);
  // An absolute file stays as it is; a relative one is resolved against the sender's folder, not
  // this process's.
  if (!args.file.isEmpty()) args.file = QDir(folder).absoluteFilePath(args.file);
  return args;
}

bool showRequest(HelpWindow& window, const HelpArgs& args, QString& shownFile) {
  // The same path as shown means no reload, only a change of page; paths are compared as text, so
  // two spellings of one file both load.
  if (!args.file.isEmpty() && args.file != shownFile) {
    const ParseResult loaded = loadHelpDocument(args.file);
    if (!loaded.ok()) {
      QMessageBox::warning(&window, QStringLiteral("ヘルプ"), loaded.error);
      // The pages on using help are still worth showing when asked for.
      if (args.page != StartPage::HelpOnHelp) return false;
    } else {
      window.setDocument(loaded.document);
      shownFile = args.file;
    }
  }
  // After a failed load this is reached only for the help-on-help page, which withHelpOnHelp adds
  // to every document.
  window.start(args);
  return true;
}

void bringToFront(HelpWindow& window) {
  // Clears only the minimised flag, keeping any maximised or full-screen state.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace logven::help
