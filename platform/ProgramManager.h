#pragma once
// The host's Program Manager service (service and topic "PROGMAN"): a conversation is opened,
// command texts are executed on it, the data item "GROUPS" can be requested, and it is closed.
// Command texts are native (UTF-8) and may hold several commands; CR, LF and a final NUL around
// them are ignored:
//   [CreateGroup(name)]        makes the group (a folder under Programs; the Startup group is the
//                              autostart folder) and makes it the current group
//   [ShowGroup(name,1)]        makes an existing group the current group
//   [AddItem(command,"title")] writes "<title>.desktop" into the current group, Exec being the
//                              command quoted by the desktop-entry rules
//   [DeleteItem("title")]      removes "<title>.desktop" from the current group
// Arguments are separated by commas outside double quotes; quotes around an argument are removed.
// A command is refused when it is unknown, has too few arguments, names a missing group or item,
// comes before any current group, or names a group or item that would leave its folder (empty, ".",
// "..", holding "/" or a NUL). The current group outlives a conversation, as with Program Manager.
//   GROUPS                     the group names (folders under Programs, then the Startup group),
//                              each followed by CR LF, then a NUL byte
#include <memory>
#include <optional>
#include <string>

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
  virtual std::unique_ptr<ProgmanConversation> open(const std::string& service,
                                                    const std::string& topic) = 0;
};

// The service of this process and the way to replace it in tests (nullptr brings back the real one,
// which works in the folders of shellFolders()).
ProgramManager& programManager();
void setProgramManager(std::unique_ptr<ProgramManager> manager);

// The real service's building blocks, for tests and for the installer's own checks.
// A name usable as one folder or file name: not empty, not "." or "..", no "/" and no NUL.
bool isSafeEntryName(const std::string& name);
// One argument of an Exec line, quoted by the desktop-entry rules when it needs it.
std::string quoteExecArgument(const std::string& argument);
// A text as a desktop-entry string value (backslash, newline, tab and CR escaped).
std::string escapeDesktopValue(const std::string& value);
// The whole ".desktop" entry for an item.
std::string desktopEntryText(const std::string& title, const std::string& commandLine);

}  // namespace logven::platform
