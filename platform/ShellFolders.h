#pragma once
// The shell's folders on this host:
//   Programs  $XDG_DATA_HOME/applications   (each Program Manager group is a folder in it)
//   Desktop   the XDG desktop folder         (XDG_DESKTOP_DIR, else ~/Desktop)
//   Startup   $XDG_CONFIG_HOME/autostart     (the Startup group)
// and the Startup group's name as Program Manager knows it (the MapGroups value "StartUp"):
// "Startup". Paths come without a trailing "/"; the folders are not created here.
#include <memory>
#include <string>

namespace logven::platform {

inline constexpr const char* kStartupGroupName = "Startup";

class ShellFolders {
 public:
  virtual ~ShellFolders() = default;
  virtual std::string programs() = 0;
  virtual std::string desktop() = 0;
  virtual std::string startup() = 0;
  virtual std::string startupGroupName() = 0;
};

// The service of this process and the way to replace it in tests (nullptr brings back the real one).
ShellFolders& shellFolders();
void setShellFolders(std::unique_ptr<ShellFolders> folders);

}  // namespace logven::platform
