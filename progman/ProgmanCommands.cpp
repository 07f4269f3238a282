/*
 * Builds the program's own menu item and its uninstall item, each with its look, turns a menu
 * change result into its error text, and reads the group list and the Startup group's name through
 * the platform services.
 */
#include "progman/ProgmanCommands.h"

#include "platform/Registry.h"
#include "progman/ItemLook.h"

namespace logven {

std::string MenuChangeError(platform::MenuChange change) {
  switch (change) {
    case platform::MenuChange::Done:
      return {};
    case platform::MenuChange::NoService:
      return kProgmanOpenFailed;
    case platform::MenuChange::Refused:
      // Refused, and any value outside the listed ones, falls through to the send-failure text.
      break;
  }
  return kProgmanSendFailed;
}

namespace {

platform::MenuItem WithLook(std::string title, std::vector<std::string> command) {
  platform::MenuItem item{std::move(title), std::move(command), {}};
  // The look is set after construction because it reads the item's moved-in command and title.
  item.look = ProgramItemLook(item.command, item.title);
  return item;
}

}  // namespace

platform::MenuItem ProgramMenuItem(const std::string& exePath, const std::string& appTitle) {
  return WithLook(appTitle, {exePath});
}

std::string UninstallItemTitle(const std::string& appTitle) {
  return appTitle + " アンインスツール";
}

platform::MenuItem UninstallMenuItem(const std::string& exePath, const std::string& appTitle) {
  // The second command element "/uninstall" is what ProgramItemLook checks to pick the uninstall
  // comment.
  return WithLook(UninstallItemTitle(appTitle), {exePath, "/uninstall"});
}

std::optional<std::vector<std::string>> RequestGroupList() {
  return platform::programManager().groups();
}

std::string StartupGroupName() {
  return platform::readSetting(platform::RootKey::CurrentUser, platform::kMapGroupsKey, "StartUp");
}

}  // namespace logven
