#include "mainwin/MainWindowSettings.h"

#include "mainwin/WindowSettings.h"
#include "platform/ProgramManager.h"
#include "platform/Registry.h"
#include "shiftjis/FolderPath.h"

namespace logven::mainwin {

StoredSettings ReadStoredSettings(const ProgramSettings& settings, const std::string& appDir) {
  // A missing key reads as empty values: the defaults.
  const auto read = [&settings](const char* name) { return settings.text(name); };
  StoredSettings s;
  s.backColor = SettingFlag(read(ProgramSettings::kBackColor), s.backColor);
  s.miniHelp = SettingFlag(read("minihelp"), s.miniHelp);
  s.filePath = read("FilePath");
  if (s.filePath.empty()) s.filePath = appDir;
  s.nameOnly = SettingFlag(read("SSN"), s.nameOnly);
  s.keywordText = read("Serch");
  s.allFiles = SettingFlag(read("ALL_File"), s.allFiles);
  s.bigFont = SettingFlag(read("BIGFONT"), s.bigFont);
  s.host = read("Host");
  s.matchAll = SettingFlag(read("AND"), s.matchAll);
  s.semicolon = SettingFlag(read("KUGIRI"), s.semicolon);
  return s;
}

void WriteStoredSettings(const ProgramSettings& settings, const StoredSettings& s) {
  // A value that cannot be written is skipped.
  const auto write = [&settings](const char* name, const std::string& value) { settings.write(name, value); };
  write("FP", s.placement);
  write(ProgramSettings::kBackColor, FlagText(s.backColor));
  write("minihelp", FlagText(s.miniHelp));
  write("FilePath", s.filePath);
  write("SSN", FlagText(s.nameOnly));
  write("Serch", s.keywordText);
  write("ALL_File", FlagText(s.allFiles));
  write("BIGFONT", FlagText(s.bigFont));
  write("Host", s.host);
  write("AND", FlagText(s.matchAll));
  write("KUGIRI", FlagText(s.semicolon));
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

ShortcutPaths ReadShortcutPaths(const ProgramSettings& settings, const std::string& title) {
  platform::Registry shell;
  shell.openKeyReadOnly(platform::kShellFoldersKey);
  const std::string programs = shell.readString("Programs");
  const std::string desktop = shell.readString("Desktop");
  const std::string startup = shell.readString("Startup");
  shell.closeKey();
  return BuildShortcutPaths(programs, desktop, startup, settings.group(), title);
}

}  // namespace logven::mainwin
