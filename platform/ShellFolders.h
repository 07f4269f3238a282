#pragma once
// The shell's folders on this host:
//   Programs  $XDG_DATA_HOME/applications   (each Program Manager group is a folder in it)
//   Desktop   the desktop folder as the desktop finds it: XDG_DESKTOP_DIR of
//             $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop
//   Startup   $XDG_CONFIG_HOME/autostart     (the Startup group)
// the folders of the desktop's menu that a group needs besides its own folder:
//   group descriptions  $XDG_DATA_HOME/desktop-directories   (".directory" files)
//   merged menus        $XDG_CONFIG_HOME/menus/applications-merged, and <prefix>applications-merged
//                       for the session's menu prefix (XDG_MENU_PREFIX, e.g. "lxde-") and for each
//                       <prefix>applications.menu of the system ($XDG_CONFIG_DIRS/menus): each desktop
//                       reads those of its own root menu
//   icon theme          $XDG_DATA_HOME/icons
// and the Startup group's name as Program Manager knows it (the MapGroups value "StartUp"):
// "スタートアップ". Paths come without a trailing "/"; the folders are not created here.
//
// A replacement (tests) gives the first three; the menu's folders then lie beside them: the data
// folders beside Programs, the configuration folders beside Startup.
#include <memory>
#include <string>
#include <vector>

namespace logven::platform {

inline constexpr const char* kStartupGroupName = "スタートアップ";

class ShellFolders {
 public:
  virtual ~ShellFolders() = default;
  virtual std::string programs() = 0;
  virtual std::string desktop() = 0;
  virtual std::string startup() = 0;
  virtual std::string startupGroupName() = 0;

  // The folders that hold Programs and Startup ($XDG_DATA_HOME, $XDG_CONFIG_HOME): emptied folders
  // of the program's files are removed up to these, never these themselves.
  std::string dataHome();
  std::string configHome();
  std::string directoryFiles() { return dataHome() + "/desktop-directories"; }
  std::string icons() { return dataHome() + "/icons"; }
  std::string menus() { return configHome() + "/menus"; }
  // Where a group's merged menu file is written; the first is menus()/applications-merged.
  virtual std::vector<std::string> mergedMenus();
};

// The service of this process and the way to replace it in tests (nullptr brings back the real one).
ShellFolders& shellFolders();
void setShellFolders(std::unique_ptr<ShellFolders> folders);

// The desktop folder named by the XDG_DESKTOP_DIR line of a user-dirs.dirs text ("$HOME/..." or
// an absolute path, in double quotes); "" when the text names none.
std::string desktopFolderFromUserDirs(const std::string& userDirsText, const std::string& home);

}  // namespace logven::platform
