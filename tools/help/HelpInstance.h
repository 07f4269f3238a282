#pragma once
// One help viewer per user: a later start of logven-help hands its command line to the viewer that
// is running, which comes to the front and shows the page asked for; the later start then ends.
// They meet at a local socket in the user's runtime folder.
#include "HelpArgs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include "LocalRequest.h"

namespace logven::help {

class HelpWindow;

// The current folder in the text form of its bytes (platform/PathText.h), as paths are held here.
QString currentFolderText();

// The socket's path: "logven-help" in the user's runtime folder ($XDG_RUNTIME_DIR).
QString helpServerName();

// Hands the arguments (without the program name) to the running viewer, with the current folder for
// a relative file name. True when a viewer took them.
bool passToRunningViewer(const QStringList& arguments);

// The running viewer's end: each request's arguments and the folder they were given in go to the
// handler.
class HelpServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(const QStringList& arguments, const QString& folder)>;
  explicit HelpServer(Handler handler, QObject* parent = nullptr);
  // Takes the socket. False when another viewer holds it (or it cannot be made).
  bool listen();

 private:
  tools::LocalRequestServer server_;
  Handler handler_;
};

// The parsed line with its file name made whole against the folder it was given in.
HelpArgs requestArgs(const QStringList& arguments, const QString& folder);

// Shows a request in the window: loads its file unless it is the one shown, then its page. When the
// file cannot be read, says so and keeps what is shown; false then (and nothing is shown when the
// window had no document yet and the page is not the one on using help).
bool showRequest(HelpWindow& window, const HelpArgs& args, QString& shownFile);

// Brings the window to the front, out of the task bar if it was minimised.
void bringToFront(HelpWindow& window);

}  // namespace logven::help
