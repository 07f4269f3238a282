/*
 * Lets each file be shown by one logven-notepad display. Both ends derive the socket name from the
 * SHA-1 of the file's real path, plus the archive member when there is one. A request is the hint
 * arguments written as a QDataStream list of byte arrays. DisplayServer decodes a request, parses
 * the hints and hands back a function that passes them to the handler later.
 */
#include "DisplayInstance.h"

#include <stdlib.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QStandardPaths>

namespace logven::notepad {
namespace {

// The same file by whatever name it was given: its real path.
std::string realPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  // When realpath fails, the path as given names the socket.
  if (real == nullptr) return path;
  std::string out = real;
  ::free(real);
  return out;
}

}  // namespace

QString displayServerName(const std::string& path, std::optional<std::int64_t> member) {
  // An archive's files are shown each in a display of its own.
  const std::string file = realPath(path) + (member ? "|" + std::to_string(*member) : std::string());
  const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(file), QCryptographicHash::Sha1);
  // The first 24 hex digits of the hash, under the user's runtime location.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
      .filePath(QStringLiteral("logven-notepad-") + QString::fromLatin1(key.toHex().left(24)));
}

bool passToRunningDisplay(const std::string& path, const platform::ViewerHints& hints) {
  QByteArrayList arguments;
  for (const std::string& arg : platform::viewerHintArguments(hints)) arguments << QByteArray::fromStdString(arg);
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  out << arguments;
  // The member is part of the name only when hints.log is set.
  return tools::sendLocalRequest(displayServerName(path, hints.log ? hints.member : std::nullopt), request);
}

DisplayServer::DisplayServer(Handler handler, QObject* parent)
    : QObject(parent), server_(
                           [this](const QByteArray& request) -> std::function<void()> {
                             QDataStream in(request);
                             QByteArrayList arguments;
                             in >> arguments;
                             // A request that does not decode gives an empty function.
                             if (in.status() != QDataStream::Ok) return {};
                             std::vector<std::string> args;
                             for (const QByteArray& arg : arguments) args.push_back(arg.toStdString());
                             std::string error;
                             const platform::ViewerHints hints = platform::takeViewerHints(args, &error);
                             // The hints are captured by value, and the handler runs only when the
                             // returned function is called.
                             return [this, hints] { handler_(hints); };
                           },
                           this),
      handler_(std::move(handler)) {}

bool DisplayServer::listen(const std::string& path, std::optional<std::int64_t> member) {
  // This derives the same name as passToRunningDisplay, so a later start for the same file reaches
  // this server.
  return server_.listen(displayServerName(path, member));
}

}  // namespace logven::notepad
