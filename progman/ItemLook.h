#pragma once
// How the program's items look in the desktop's menus and on the desktop: the program's icon from
// the icon theme and a Japanese comment. Neither item names categories: the group's sub-menu is
// their one place in the applications menu, and categories would list the program again elsewhere
// (under Accessories).
#include <string>
#include <vector>

#include "platform/ProgramManager.h"

namespace logven {

// The program's icon in the icon theme ($XDG_DATA_HOME/icons/hicolor/.../apps/logven.png).
inline constexpr const char* kProgramIconName = "logven";

platform::ItemLook ProgramItemLook(const std::vector<std::string>& command, const std::string& title);

}  // namespace logven
