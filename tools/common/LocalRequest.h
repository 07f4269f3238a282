#pragma once
// A later start of a helper program hands its request to the window that runs already: they meet at a
// local socket of the user's own; the request is one block with its length first, and the running
// window answers that it took it before it acts on it.
#include <QByteArray>
#include <QLocalServer>
#include <QString>
#include <functional>

namespace logven::tools {

// Sends the request to the server of that name; true when it took it.
bool sendLocalRequest(const QString& serverName, const QByteArray& request);

class LocalRequestServer : public QObject {
  Q_OBJECT
 public:
  // Reads a request: what to do about it, or nothing when it is no request (the sender is then
  // refused and acts by itself).
  using Handler = std::function<std::function<void()>(const QByteArray& request)>;
  explicit LocalRequestServer(Handler handler, QObject* parent = nullptr);
  // Takes the socket of that name (a socket left by a program that ended is taken over); false when
  // a running program holds it, or it cannot be made.
  bool listen(const QString& serverName);
  void close() { server_.close(); }

 private:
  void serve(class QLocalSocket* socket);

  QLocalServer server_;
  Handler handler_;
};

}  // namespace logven::tools
