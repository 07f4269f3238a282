#pragma once
// The host's Program Manager: the groups of the desktop's applications menu and the items in them,
// changed by typed calls.
//   group  a folder under Programs with its sub-menu in the desktop's menu (DesktopMenu.h); the
//          Startup group is the autostart folder and has no sub-menu
//   item   "<title>.desktop" in its group's folder, starting a program with its arguments, with the
//          look that the caller gives it
// Group names match without regard to ASCII letter case, as with Program Manager. A group or item
// whose name is not a safe entry name (isSafeEntryName) is refused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace logven::platform {

// What an item shows besides its title and command. On Windows the shell takes an item's icon from
// its program file; here the program that adds items says what they look like.
struct ItemLook {
  std::string icon;        // Icon=: a name of the icon theme or an absolute path; "" for none
  std::string comment;     // Comment=
  std::string categories;  // Categories=, e.g. "Utility;TextTools;"; "" for none
};

struct MenuItem {
  std::string title;
  std::vector<std::string> command;  // the program and its arguments, as bytes
  ItemLook look;
};

// How a change of the menu ended.
enum class MenuChange {
  Done,
  NoService,  // no Program Manager answers
  Refused,    // a name is not safe, the group or item is missing, or a file cannot be written
};

class ProgramManager {
 public:
  virtual ~ProgramManager() = default;
  // Makes the group (its folder and sub-menu) when it is missing.
  virtual MenuChange createGroup(const std::string& group) = 0;
  // Writes the item into the group, which must exist; an item of the same title is replaced.
  virtual MenuChange addItem(const std::string& group, const MenuItem& item) = 0;
  // Removes the item of that title from the group. A group left without entries goes with it (its
  // folder when empty, its sub-menu), and so do the standard folders that this leaves empty.
  virtual MenuChange deleteItem(const std::string& group, const std::string& title) = 0;
  // The group names: the folders under Programs by name, then the Startup group; nullopt when no
  // Program Manager answers.
  virtual std::optional<std::vector<std::string>> groups() = 0;
};

// The service of this process and the way to replace it in tests (nullptr brings back the real one,
// which works in the folders of shellFolders()).
ProgramManager& programManager();
void setProgramManager(std::unique_ptr<ProgramManager> manager);

// The real service's building blocks, for tests and for the installer's own checks.
// A name usable as one folder or file name, whose menu entry cannot leave its group: not empty,
// not "." or "..", no "/", no control character (NUL, line breaks, ...), valid UTF-8, and at most
// kMaxEntryNameBytes bytes, so that the group's menu files can carry it in their names.
inline constexpr std::size_t kMaxEntryNameBytes = 200;
bool isSafeEntryName(const std::string& name);
// One argument of an Exec line, quoted by the desktop-entry rules when it needs it.
std::string quoteExecArgument(const std::string& argument);
// A text as a desktop-entry string value (backslash, newline, tab and CR escaped).
std::string escapeDesktopValue(const std::string& value);
// The "Exec=" line (without its line end) that an entry for the program and arguments holds.
std::string execLine(const std::vector<std::string>& command);
// The whole ".desktop" entry for an item.
std::string desktopEntryText(const MenuItem& item);

}  // namespace logven::platform
