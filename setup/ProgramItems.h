#pragma once
// The items that an install of the program put into the desktop's menu: its own item and the
// uninstall item in its group, the Startup item, the desktop icon. An item is the program's when its
// entry starts the installed program (with "/uninstall" for the uninstall item); the stored group
// only says where to look first, so a group name that was lost or spoilt in the store still lets the
// uninstall find every item, and an entry of another program with the same title is left alone.
#include <string>
#include <vector>

namespace logven::setup {

struct ProgramItem {
  std::string group;  // the Program Manager group ("" for the desktop icon, which is no group's)
  std::string title;  // the item's title
  std::string file;   // its ".desktop" file
};

// Whether the entry file is a regular file whose Exec line starts exactly this command.
bool EntryStarts(const std::string& entryFile, const std::vector<std::string>& command);

// The program's items that start exePath, in every group of the Programs folder, the Startup group
// and on the desktop.
std::vector<ProgramItem> FindProgramItems(const std::string& exePath, const std::string& appTitle);

// The folders in which removing the items changes something.
std::vector<std::string> ItemFolders(const std::vector<ProgramItem>& items);

// Removes the items (through Program Manager for those in a group, so that a group left empty goes
// with its menu files) and the menu files of groups that hold no entry any more. Gives the file of
// the first item that is still there afterwards, or "" when every one is gone.
std::string RemoveProgramItems(const std::vector<ProgramItem>& items);

}  // namespace logven::setup
