#pragma once
// A Program Manager group as the desktop's menu shows it (the freedesktop menu files): the
// group's folder under Programs holds its entries; a ".directory" file describes the group; a
// merged menu file puts a sub-menu of that name into the applications menu and includes each entry
// of the folder by its desktop-file id ("<group>-<file>.desktop").
//   $XDG_DATA_HOME/desktop-directories/progman-<group>.directory
//   $XDG_CONFIG_HOME/menus/applications-merged/progman-<group>.menu
#include <string>
#include <vector>

namespace logven::platform {

class ShellFolders;

// The texts of the two files (pure: tests read them).
std::string groupDirectoryText(const std::string& group);
std::string groupMenuText(const std::string& group, const std::vector<std::string>& entryIds);

// Writes (again) the two files of the group whose folder under Programs is named `group`, listing
// the entries that the folder now holds. false when a file cannot be written.
bool writeGroupMenu(ShellFolders& shell, const std::string& group);
// Removes the group's two files (from every merged-menu folder) and the menu folders they leave
// empty.
void removeGroupMenu(ShellFolders& shell, const std::string& group);

// The groups whose menu files (".directory" or merged ".menu") are there while their folder under
// Programs holds no entry: what a run that ended between an entry and its menu files left.
std::vector<std::string> groupMenusWithoutEntries(ShellFolders& shell);

// The ".desktop" file names in a folder (hidden ones too), sorted.
std::vector<std::string> desktopEntriesIn(const std::string& folder);

}  // namespace logven::platform
