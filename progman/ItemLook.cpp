/*
 * Gives each item the program's theme icon and a Japanese comment, choosing the uninstall text
 * when the command's second element is "/uninstall"; the title is not read.
 */
#include "progman/ItemLook.h"

namespace logven {

platform::ItemLook ProgramItemLook(const std::vector<std::string>& command, const std::string&) {
  platform::ItemLook look;
  look.icon = kProgramIconName;
  if (command.size() > 1 && command[1] == "/uninstall") {
    look.comment = "ログベンと、その設定・アイコンを削除します";
    return look;
  }
  look.comment = "ログファイルから、キーワードを含む発言だけを取り出します";
  return look;
}

}  // namespace logven
