#pragma once
// How the program's items look in the desktop's menus and on the desktop: the program's icon from
// the icon theme, a Japanese comment, and the categories of a text search tool for the program
// itself; the uninstall item keeps to its group (no categories, so no other menu lists it).
#include <string>
#include <vector>

#include "platform/ProgramManager.h"

namespace logven {

// The program's icon in the icon theme ($XDG_DATA_HOME/icons/hicolor/.../apps/logven.png).
inline constexpr const char* kProgramIconName = "logven";

platform::ItemLook ProgramItemLook(const std::vector<std::string>& command, const std::string& title);

}  // namespace logven
