#include "HelpInstance.h"

#include "HelpDocument.h"
#include "HelpWindow.h"

#include <QDataStream>
#include <QDir>
#include <QLocalSocket>
#include <QMessageBox>
#include <QStandardPaths>

#include "platform/PathText.h"
#include "platform/SystemFolders.h"

namespace logven::help {
namespace {

constexpr int kAnswerWaitMs = 5000;
constexpr char kTaken = '1';

// A request: the sender's current folder, then its arguments; one block with its length first.
QByteArray packRequest(const QStringList& arguments) {
  QByteArray body;
  QDataStream out(&body, QIODevice::WriteOnly);
  out << currentFolderText() << arguments;
  QByteArray block;
  QDataStream head(&block, QIODevice::WriteOnly);
  head << static_cast<quint32>(body.size());
  return block + body;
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
  QLocalSocket socket;
  socket.connectToServer(helpServerName());
  if (!socket.waitForConnected(1000)) return false;
  socket.write(packRequest(arguments));
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kAnswerWaitMs)) return false;
  }
  return socket.read(1) == QByteArray(1, kTaken);
}

HelpServer::HelpServer(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);  // the user's own viewer only
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      serve(socket);
    }
  });
}

bool HelpServer::listen() {
  const QString name = helpServerName();
  if (server_.listen(name)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // The socket is there: a viewer that answers holds it; else it was left by one that ended.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(500)) return false;
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void HelpServer::serve(QLocalSocket* socket) {
  quint32 length = 0;
  if (socket->bytesAvailable() < static_cast<qint64>(sizeof length)) return;
  const QByteArray head = socket->peek(sizeof length);
  QDataStream(head) >> length;
  if (socket->bytesAvailable() < static_cast<qint64>(sizeof length + length)) return;
  socket->read(sizeof length);
  QDataStream body(socket->read(length));
  QString folder;
  QStringList arguments;
  body >> folder >> arguments;
  if (body.status() != QDataStream::Ok) {
    socket->abort();
    return;
  }
  socket->write(QByteArray(1, kTaken));
  socket->flush();
  // The request is shown after the sender has its answer: a warning box of the viewer must not
  // keep the sender waiting.
  handler_(arguments, folder);
  socket->disconnectFromServer();
}

HelpArgs requestArgs(const QStringList& arguments, const QString& folder) {
  HelpArgs args = parseHelpArgs(arguments);
  if (!args.file.isEmpty()) args.file = QDir(folder).absoluteFilePath(args.file);
  return args;
}

bool showRequest(HelpWindow& window, const HelpArgs& args, QString& shownFile) {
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
  window.start(args);
  return true;
}

void bringToFront(HelpWindow& window) {
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace logven::help
