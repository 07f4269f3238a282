#pragma once
// The program's items in the desktop's menu, through Program Manager: the program's own item and its
// uninstall item, the messages of a change that failed, the group list and the Startup group's name.
// Shared by the installer window and the main window's icon items. Texts are UTF-8.
#include <optional>
#include <string>
#include <vector>

#include "platform/ProgramManager.h"

namespace logven {

// Error texts of a change.
inline constexpr const char* kProgmanOpenFailed = "DDE:オープンに失敗しました・・・";
inline constexpr const char* kProgmanSendFailed = "DDE:送信に失敗しました・・・";
// "" for a change that was made, else the text above that tells why it was not.
std::string MenuChangeError(platform::MenuChange change);

// The item that starts the program: its title is the program's.
platform::MenuItem ProgramMenuItem(const std::string& exePath, const std::string& appTitle);
// The uninstall item that the install adds to the program's group beside the program's own item
// (the desktop has no list of installed programs that would read the uninstall entry):
// "ログベン アンインスツール", starting the installed program with "/uninstall".
std::string UninstallItemTitle(const std::string& appTitle);
platform::MenuItem UninstallMenuItem(const std::string& exePath, const std::string& appTitle);

// The group names from Program Manager, in its order (possibly none); nullopt when it does not
// answer.
std::optional<std::vector<std::string>> RequestGroupList();

// The MapGroups "StartUp" value of the current user; empty when unknown.
std::string StartupGroupName();

}  // namespace logven
