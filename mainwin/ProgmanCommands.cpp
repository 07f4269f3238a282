/*
 * Builds Program Manager command strings and sends each one over its own conversation.
 * StartupGroupName reads the Startup group's name from the registry.
 */
#include "mainwin/ProgmanCommands.h"

#include "platform/ProgramManager.h"
#include "platform/Registry.h"

namespace logven::mainwin {

std::string SendProgmanCommand(const std::string& command) {
  auto conversation = platform::programManager().open("PROGMAN", "PROGMAN");
  if (!conversation) return "DDE:オープンに失敗しました・・・";
  const bool accepted = conversation->execute(command);
  // Reset before the result is returned, so the conversation is closed even when the command was
  // refused.
  conversation.reset();  // closes the conversation in every case
  return accepted ? std::string() : std::string("DDE:送信に失敗しました・・・");
}

std::string QuotedTitle(const std::string& title) { return "\"" + title + "\""; }

// Each command is one bracketed call ending in CR LF: "Tools" gives "[CreateGroup(Tools)]\r\n".
std::string CreateGroupCommand(const std::string& group) { return "[CreateGroup(" + group + ")]\r\n"; }

// The title must already carry its quotes, as QuotedTitle gives them; the command line goes in as
// it is.
std::string AddItemCommand(const std::string& commandLine, const std::string& quotedTitle) {
  return "[AddItem(" + commandLine + "," + quotedTitle + ")]\r\n";
}

std::string DeleteItemCommand(const std::string& quotedTitle) { return "[DeleteItem(" + quotedTitle + ")]\r\n"; }

std::string StartupGroupName() {
  platform::Registry reg;
  reg.openKeyReadOnly(platform::kMapGroupsKey);
  std::string name = reg.readString("StartUp");
  reg.closeKey();
  return name;
}

}  // namespace logven::mainwin
