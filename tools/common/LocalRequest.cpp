/*
 * Carries one request from a later process to a running one over a QLocalSocket and reports
 * whether it was taken. sendLocalRequest writes a quint32 length followed by the request bytes,
 * then waits for a one-byte answer. LocalRequestServer gathers each connection's bytes in serve
 * until a whole block is there, then asks the handler. It either answers kTaken and runs the
 * returned action, or aborts the connection. listen takes over a socket name that no live server
 * answers on.
 */
#include "LocalRequest.h"

#include <QDataStream>
#include <QLocalSocket>

namespace logven::tools {
namespace {

// How long the sender waits for its write to finish and for each read of the answer; connecting
// gets its own 1000 ms.
constexpr int kAnswerWaitMs = 5000;
constexpr char kTaken = '1';

}  // namespace

bool sendLocalRequest(const QString& serverName, const QByteArray& request) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(1000)) return false;
  QByteArray block;
  QDataStream head(&block, QIODevice::WriteOnly);
  // QDataStream writes the length as four big-endian bytes, the same form serve reads back with
  // peek and operator>>.
  head << static_cast<quint32>(request.size());
  socket.write(block + request);
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
  // The answer is one byte; a refusal is the server's abort, which makes waitForReadyRead return
  // false, so the loop ends either way.
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kAnswerWaitMs)) return false;
  }
  return socket.read(1) == QByteArray(1, kTaken);
}

LocalRequestServer::LocalRequestServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);  // the user's own programs only
  // Several connections can be pending at one signal, so all are drained; each is served at once
  // in case its bytes came before readyRead was connected, and again on every readyRead.
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      serve(socket);
    }
  });
}

bool LocalRequestServer::listen(const QString& serverName) {
  // Closing first lets listen be called again, even for another name.
  server_.close();
  if (server_.listen(serverName)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // The socket is there: a program that answers holds it; else it was left by one that ended.
  QLocalSocket probe;
  probe.connectToServer(serverName);
  // A connection within 500 ms means a live program holds the name, so its socket is left alone.
  if (probe.waitForConnected(500)) return false;
  // Deletes the leftover socket file so the second listen can bind to the name.
  QLocalServer::removeServer(serverName);
  return server_.listen(serverName);
}

void LocalRequestServer::serve(QLocalSocket* socket) {
  quint32 length = 0;
  // Nothing is consumed until the whole block is there; serve returns and runs again on the next
  // readyRead. Example: a 20-byte request needs 24 bytes available.
  if (socket->bytesAvailable() < static_cast<qint64>(sizeof length)) return;
  // peek leaves the length in the buffer, so an early return keeps the block whole for the next
  // call.
  const QByteArray head = socket->peek(sizeof length);
  QDataStream(head) >> length;
  if (socket->bytesAvailable() < static_cast<qint64>(sizeof length + length)) return;
  socket->read(sizeof length);
  const std::function<void()> act = handler_(socket->read(length));
  if (!act) {
    // Refusal: the sender gets no answer byte and sendLocalRequest returns false.
    socket->abort();
    return;
  }
  socket->write(QByteArray(1, kTaken));
  socket->flush();
  // Acted on after the sender has its answer: a box of this program must not keep it waiting.
  act();
  // One request per connection: after it the socket is closed and then deleted through its
  // disconnected signal.
  socket->disconnectFromServer();
}

}  // namespace logven::tools
