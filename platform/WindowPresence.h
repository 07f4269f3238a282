#pragma once
// Whether a top-level window of a given class ("TLOGVEN_VELKO", "TLOGVEN_SETUP") is open for the
// current user, in this or any other process: the host's answer to a look-up of a window by its
// class name. A window announces itself by holding a presence for as long as it is open.
//
// The real service keeps, per holder, a file in $XDG_RUNTIME_DIR/logven-windows/<class>/ with a
// kernel lock on it; the kernel drops the lock when the process ends, also by a crash, so a dead
// process never counts as an open window. Several holders of one class may coexist.
//
// A start that looks for a window and then opens its own claims the class first, so that two starts
// at the same instant cannot both find none: the claim is an exclusive lock on
// $XDG_RUNTIME_DIR/logven-windows/<class>.claim, taken without waiting and kept until the start
// holds its window's presence. A class another start is claiming counts as open.
#include <memory>
#include <string>

namespace logven::platform {

inline constexpr const char* kMainWindowClass = "TLOGVEN_VELKO";
inline constexpr const char* kSetupWindowClass = "TLOGVEN_SETUP";
// Not a window: held by the installer window for as long as it uninstalls.
inline constexpr const char* kUninstallClass = "LOGVEN_UNINSTALL";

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
  // Checks the class and claims it in one step. Sets open when a window of the class is open or
  // another start is claiming it (the result is then nullptr). Else gives the claim, held until
  // destroyed, or nullptr when no claim can be made (the answer is then that of exists()).
  virtual std::unique_ptr<WindowPresenceHold> claim(const std::string& windowClass, bool& open) = 0;
};

// The service of this process, and the way to replace it in tests (nullptr brings back the real one).
WindowPresence& windowPresence();
void setWindowPresence(std::unique_ptr<WindowPresence> presence);

// Short forms on the current service.
bool windowClassExists(const std::string& windowClass);
std::unique_ptr<WindowPresenceHold> holdWindowClass(const std::string& windowClass);
std::unique_ptr<WindowPresenceHold> claimWindowClass(const std::string& windowClass, bool& open);

}  // namespace logven::platform
