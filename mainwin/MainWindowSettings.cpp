#include "mainwin/MainWindowSettings.h"

#include "app/LOGVEN_Data.h"
#include "mainwin/WindowSettings.h"
#include "platform/ProgramManager.h"
#include "platform/Registry.h"
#include "shiftjis/FolderPath.h"

namespace logven::mainwin {

std::string SettingsKeyPath() {
  return "Software\\VELKO RODA32\\" + LOGVEN_Data::AppId;
}

StoredSettings ReadStoredSettings(const std::string& appDir) {
  platform::Registry reg;
  reg.openKeyReadOnly(SettingsKeyPath());  // a missing key reads as empty values: the defaults
  StoredSettings s;
  s.backColor = SettingFlag(reg.readString("BackColor"), s.backColor);
  s.miniHelp = SettingFlag(reg.readString("minihelp"), s.miniHelp);
  s.filePath = reg.readString("FilePath");
  if (s.filePath.empty()) s.filePath = appDir;
  s.nameOnly = SettingFlag(reg.readString("SSN"), s.nameOnly);
  s.keywordText = reg.readString("Serch");
  s.allFiles = SettingFlag(reg.readString("ALL_File"), s.allFiles);
  s.bigFont = SettingFlag(reg.readString("BIGFONT"), s.bigFont);
  s.host = reg.readString("Host");
  s.matchAll = SettingFlag(reg.readString("AND"), s.matchAll);
  s.semicolon = SettingFlag(reg.readString("KUGIRI"), s.semicolon);
  reg.closeKey();
  return s;
}

void WriteStoredSettings(const StoredSettings& s) {
  platform::Registry reg;
  if (!reg.openKey(SettingsKeyPath(), true)) return;
  reg.writeString("FP", s.placement);
  reg.writeString("BackColor", FlagText(s.backColor));
  reg.writeString("minihelp", FlagText(s.miniHelp));
  reg.writeString("FilePath", s.filePath);
  reg.writeString("SSN", FlagText(s.nameOnly));
  reg.writeString("Serch", s.keywordText);
  reg.writeString("ALL_File", FlagText(s.allFiles));
  reg.writeString("BIGFONT", FlagText(s.bigFont));
  reg.writeString("Host", s.host);
  reg.writeString("AND", FlagText(s.matchAll));
  reg.writeString("KUGIRI", FlagText(s.semicolon));
  reg.closeKey();
}

ShortcutPaths BuildShortcutPaths(const std::string& programs, const std::string& desktop, const std::string& startup,
                                 const std::string& group, const std::string& title) {
  const std::string item = title + kShortcutSuffix;
  // The stored group can be written by any program of the user: a name that would leave the
  // Programs folder gives no group shortcut at all (the desktop icon would copy that file).
  const bool groupUsable = group.empty() || platform::isSafeEntryName(group);
  return {groupUsable ? text::YenAdd(programs + "/" + group) + item : std::string(), text::YenAdd(desktop) + item,
          text::YenAdd(startup) + item};
}

ShortcutPaths ReadShortcutPaths(const std::string& title) {
  platform::Registry shell;
  shell.openKeyReadOnly(platform::kShellFoldersKey);
  const std::string programs = shell.readString("Programs");
  const std::string desktop = shell.readString("Desktop");
  const std::string startup = shell.readString("Startup");
  shell.closeKey();
  const std::string group = platform::readSetting(platform::RootKey::CurrentUser, SettingsKeyPath(), "Group");
  return BuildShortcutPaths(programs, desktop, startup, group, title);
}

}  // namespace logven::mainwin
