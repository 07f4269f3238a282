#include "DisplayInstance.h"

#include <stdlib.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace logven::notepad {
namespace {

constexpr int kAnswerWaitMs = 5000;
constexpr char kTaken = '1';

// The same file by whatever name it was given: its real path.
std::string realPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string out = real;
  ::free(real);
  return out;
}

}  // namespace

QString displayServerName(const std::string& path) {
  const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(realPath(path)), QCryptographicHash::Sha1);
  return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
      .filePath(QStringLiteral("logven-notepad-") + QString::fromLatin1(key.toHex().left(24)));
}

bool passToRunningDisplay(const std::string& path, const platform::ViewerHints& hints) {
  QLocalSocket socket;
  socket.connectToServer(displayServerName(path));
  if (!socket.waitForConnected(1000)) return false;
  QByteArrayList arguments;
  for (const std::string& arg : platform::viewerHintArguments(hints)) arguments << QByteArray::fromStdString(arg);
  QByteArray body;
  QDataStream bodyOut(&body, QIODevice::WriteOnly);
  bodyOut << arguments;
  QByteArray block;
  QDataStream blockOut(&block, QIODevice::WriteOnly);
  blockOut << static_cast<quint32>(body.size());
  socket.write(block + body);
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kAnswerWaitMs)) return false;
  }
  return socket.read(1) == QByteArray(1, kTaken);
}

DisplayServer::DisplayServer(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);  // the user's own displays only
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      serve(socket);
    }
  });
}

bool DisplayServer::listen(const std::string& path) {
  server_.close();
  const QString name = displayServerName(path);
  if (server_.listen(name)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // The socket is there: a display that answers holds it; else it was left by one that ended.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(500)) return false;
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void DisplayServer::serve(QLocalSocket* socket) {
  quint32 length = 0;
  if (socket->bytesAvailable() < static_cast<qint64>(sizeof length)) return;
  QDataStream(socket->peek(sizeof length)) >> length;
  if (socket->bytesAvailable() < static_cast<qint64>(sizeof length + length)) return;
  socket->read(sizeof length);
  QDataStream body(socket->read(length));
  QByteArrayList arguments;
  body >> arguments;
  if (body.status() != QDataStream::Ok) {
    socket->abort();
    return;
  }
  socket->write(QByteArray(1, kTaken));
  socket->flush();
  std::vector<std::string> args;
  for (const QByteArray& arg : arguments) args.push_back(arg.toStdString());
  std::string error;
  const platform::ViewerHints hints = platform::takeViewerHints(args, &error);
  // Shown after the sender has its answer: a box of this display must not keep it waiting.
  handler_(hints);
  socket->disconnectFromServer();
}

}  // namespace logven::notepad
