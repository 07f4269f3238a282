#pragma once
// One display per file: a later start of logven-notepad for a file that a display already shows hands
// its hints (the post to show, the words to highlight) to that display, which goes there and comes to
// the front; the later start then ends. They meet at a local socket in the user's runtime folder
// named after the file's real path.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include "LocalRequest.h"

#include "platform/ViewerOptions.h"

namespace logven::notepad {

// The socket of the display of the file at path (its bytes, absolute), or of one file of the archive
// there (LogCopy.h).
QString displayServerName(const std::string& path, std::optional<std::int64_t> member = std::nullopt);

// Hands the hints to the display of the file; true when one took them.
bool passToRunningDisplay(const std::string& path, const platform::ViewerHints& hints);

// The running display's end: each request's hints go to the handler.
class DisplayServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(const platform::ViewerHints& hints)>;
  explicit DisplayServer(Handler handler, QObject* parent = nullptr);
  // Serves the file at path (its bytes, absolute) from now on; false when another display serves it.
  bool listen(const std::string& path, std::optional<std::int64_t> member = std::nullopt);

 private:
  tools::LocalRequestServer server_;
  Handler handler_;
};

}  // namespace logven::notepad
