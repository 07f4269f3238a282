#include "progman/ProgmanCommands.h"

#include "platform/ProgramManager.h"
#include "platform/Registry.h"
#include "progman/ItemLook.h"

namespace logven {

std::string QuotedTitle(const std::string& appTitle) {
  return "\"" + appTitle + "\"";
}

std::string UninstallItemTitle(const std::string& appTitle) {
  return appTitle + " アンインスツール";
}

std::string UninstallItemCommandLine(const std::string& exePath) {
  return "\"" + exePath + "\" /uninstall";
}

std::string CreateGroupCommand(const std::string& group) {
  return "[CreateGroup(" + group + ")]\r\n";
}

std::string AddItemCommand(const std::string& commandLine, const std::string& quotedTitle) {
  return "[AddItem(" + commandLine + "," + quotedTitle + ")]\r\n";
}

std::string ShowGroupCommand(const std::string& group) {
  return "[ShowGroup(" + group + ",1)]\r\n";
}

std::string DeleteItemCommand(const std::string& quotedTitle) {
  return "[DeleteItem(" + quotedTitle + ")]\r\n";
}

std::vector<std::string> SplitGroupList(const std::optional<std::string>& reply) {
  std::vector<std::string> names;
  if (!reply) return names;
  const std::string& text = *reply;
  size_t i = 0;
  auto at = [&](size_t k) -> unsigned char { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
  while (at(i) != 0) {
    std::string name;
    while (at(i) >= 20) name += static_cast<char>(at(i++));
    names.push_back(name);
    while (at(i) != 0 && at(i) < 20) ++i;
  }
  return names;
}

namespace {

// Every conversation of this program adds items with the program's look.
platform::ProgramManager& programManager() {
  static const bool lookSet = (platform::setItemLook(ProgramItemLook), true);
  (void)lookSet;
  return platform::programManager();
}

}  // namespace

// One conversation per command: nothing stays open between two commands.

std::string SendProgmanCommand(const std::string& command) {
  auto conversation = programManager().open("PROGMAN", "PROGMAN");
  if (!conversation) return kProgmanOpenFailed;
  return conversation->execute(command) ? "" : kProgmanSendFailed;
}

std::optional<std::vector<std::string>> RequestGroupList() {
  auto conversation = programManager().open("PROGMAN", "PROGMAN");
  if (!conversation) return std::nullopt;
  return SplitGroupList(conversation->request("GROUPS"));
}

std::string StartupGroupName() {
  return platform::readSetting(platform::RootKey::CurrentUser, platform::kMapGroupsKey, "StartUp");
}

}  // namespace logven
