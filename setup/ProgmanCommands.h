#pragma once
// Program Manager commands: the command texts, one command per conversation, the group list and the
// Startup group's name. Shared by the installer window and the main window's icon items.
// Texts are native (UTF-8) on this host; the Program Manager stand-in takes them as they are.
#include <optional>
#include <string>
#include <vector>

namespace logven {

// Error texts of a send.
inline constexpr const char* kProgmanOpenFailed = "DDE:オープンに失敗しました・・・";
inline constexpr const char* kProgmanSendFailed = "DDE:送信に失敗しました・・・";

// The program's title between two double quotes: the item title of every AddItem/DeleteItem.
std::string QuotedTitle(const std::string& appTitle);

// The uninstall item that the install adds to the program's group beside the program's own item
// (the desktop has no list of installed programs that would read the uninstall entry):
// "ログベン アンインスツール", starting the installed program with "/uninstall".
std::string UninstallItemTitle(const std::string& appTitle);
std::string UninstallItemCommandLine(const std::string& exePath);

// "[CreateGroup(group)]\r\n" and its siblings; arguments are put in as they are.
std::string CreateGroupCommand(const std::string& group);
std::string AddItemCommand(const std::string& commandLine, const std::string& quotedTitle);
std::string ShowGroupCommand(const std::string& group);
std::string DeleteItemCommand(const std::string& quotedTitle);

// Opens a conversation with "PROGMAN"/"PROGMAN", executes one command and closes again.
// Gives "" when the command was handed over, else kProgmanOpenFailed or kProgmanSendFailed.
std::string SendProgmanCommand(const std::string& command);

// Asks Program Manager for "GROUPS". nullopt when the conversation could not be opened; otherwise
// the names in reply order (possibly none).
std::optional<std::vector<std::string>> RequestGroupList();

// Cuts a "GROUPS" reply into names: bytes below 20 end a name, a NUL byte (or the end) ends the
// reply. No reply gives no names.
std::vector<std::string> SplitGroupList(const std::optional<std::string>& reply);

// The MapGroups "StartUp" value of the current user; empty when unknown.
std::string StartupGroupName();

}  // namespace logven
