#pragma once
// Whether a top-level window of a given class ("TLOGVEN_VELKO", "TLOGVEN_SETUP") is open for the
// current user, in this or any other process: the host's answer to a look-up of a window by its
// class name. A window announces itself by holding a presence for as long as it is open.
//
// The real service keeps, per holder, a file in $XDG_RUNTIME_DIR/logven-windows/<class>/ with a
// kernel lock on it; the kernel drops the lock when the process ends, also by a crash, so a dead
// process never counts as an open window. Several holders of one class may coexist.
#include <memory>
#include <string>

namespace logven::platform {

inline constexpr const char* kMainWindowClass = "TLOGVEN_VELKO";
inline constexpr const char* kSetupWindowClass = "TLOGVEN_SETUP";

// Held while the window is open; destroying it withdraws the presence.
class WindowPresenceHold {
 public:
  virtual ~WindowPresenceHold() = default;
};

class WindowPresence {
 public:
  virtual ~WindowPresence() = default;
  virtual bool exists(const std::string& windowClass) = 0;
  // nullptr when the presence cannot be announced (no runtime folder, ...).
  virtual std::unique_ptr<WindowPresenceHold> hold(const std::string& windowClass) = 0;
};

// The service of this process, and the way to replace it in tests (nullptr brings back the real one).
WindowPresence& windowPresence();
void setWindowPresence(std::unique_ptr<WindowPresence> presence);

// Short forms on the current service.
bool windowClassExists(const std::string& windowClass);
std::unique_ptr<WindowPresenceHold> holdWindowClass(const std::string& windowClass);

}  // namespace logven::platform
