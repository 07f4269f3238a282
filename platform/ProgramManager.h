#pragma once
// The host's Program Manager service (service and topic "PROGMAN"): a conversation is opened,
// command texts are executed on it, the data item "GROUPS" can be requested, and it is closed.
// Command texts are native (UTF-8) and may hold several commands; CR, LF and a final NUL around
// them are ignored:
//   [CreateGroup(name)]        makes the group (a folder under Programs with its sub-menu in the
//                              desktop's menu, DesktopMenu.h; the Startup group is the autostart
//                              folder) and makes it the current group
//   [ShowGroup(name,1)]        makes an existing group the current group
//   [AddItem(command,"title")] writes "<title>.desktop" into the current group, Exec being the
//                              command quoted by the desktop-entry rules, with the look that the
//                              program gave its items (setItemLook)
//   [DeleteItem("title")]      removes "<title>.desktop" from the current group; a group left without
//                              entries goes with it (its folder when empty, its sub-menu), and so
//                              do the standard folders that this leaves empty
// Group names match without regard to ASCII letter case, as with Program Manager.
// Arguments are separated by commas outside double quotes; quotes around an argument are removed.
// A command is refused when it is unknown, has too few arguments, names a missing group or item,
// comes before any current group, or names a group or item that is not a safe entry name
// (isSafeEntryName). The current group outlives a conversation, as with Program Manager.
//   GROUPS                     the group names (folders under Programs, then the Startup group),
//                              each followed by CR LF, then a NUL byte
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace logven::platform {

class ProgmanConversation {
 public:
  virtual ~ProgmanConversation() = default;
  // true when every command of the text was carried out.
  virtual bool execute(const std::string& commandText) = 0;
  // nullopt when the item is unknown.
  virtual std::optional<std::string> request(const std::string& item) = 0;
};

class ProgramManager {
 public:
  virtual ~ProgramManager() = default;
  // nullptr when no service answers for that service and topic (only "PROGMAN"/"PROGMAN", any
  // letter case, answers). The conversation closes when it is destroyed.
  virtual std::unique_ptr<ProgmanConversation> open(const std::string& service, const std::string& topic) = 0;
};

// The service of this process and the way to replace it in tests (nullptr brings back the real one,
// which works in the folders of shellFolders()).
ProgramManager& programManager();
void setProgramManager(std::unique_ptr<ProgramManager> manager);

// What an item shows besides its title and command line. On Windows the shell takes an item's icon
// from its program file; here the program that adds items says what they look like.
struct ItemLook {
  std::string icon;        // Icon=: a name of the icon theme or an absolute path; "" for none
  std::string comment;     // Comment=
  std::string categories;  // Categories=, e.g. "Utility;TextTools;"; "" for none
};
// Gives the look of an item from its command (program and arguments) and its title.
using ItemLookRule = std::function<ItemLook(const std::vector<std::string>& command, const std::string& title)>;
// Sets the rule for the items of this process (an empty rule: items without icon and comment).
void setItemLook(ItemLookRule rule);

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
// The whole ".desktop" entry for an item, with the look of the current rule.
std::string desktopEntryText(const std::string& title, const std::string& commandLine);
// The item command's program and arguments: a command line that names an existing file (blanks and
// all) is that one program, any other is cut by the Windows rules.
std::vector<std::string> itemCommand(const std::string& commandLine);

}  // namespace logven::platform
