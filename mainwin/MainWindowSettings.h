#pragma once
// The window's values among the program's settings, and the shortcut paths the icon commands work
// with.
#include <string>

#include "identity/ProgramSettings.h"

namespace logven::mainwin {

// The values restored at start-up and written at close, already read with their defaults.
struct StoredSettings {
  std::string placement;    // "FP", written only
  bool backColor = true;    // "BackColor"
  bool miniHelp = true;     // "minihelp"
  std::string filePath;     // "FilePath": the file dialog's folder
  bool nameOnly = true;     // "SSN"
  std::string keywordText;  // "Serch", UTF-8
  bool allFiles = false;    // "ALL_File"
  bool bigFont = true;      // "BIGFONT"
  std::string host = "0";   // "Host", as stored
  bool matchAll = false;    // "AND"
  bool semicolon = false;   // "KUGIRI"
};

// Reads every value; missing or unusable ones take their defaults ("FilePath": appDir).
StoredSettings ReadStoredSettings(const ProgramSettings& settings, const std::string& appDir);
// Writes them in their order ("FP" first); a value that cannot be written is skipped.
void WriteStoredSettings(const ProgramSettings& settings, const StoredSettings& s);

// The shortcut files of the group item, the desktop icon and the Startup item: each a desktop
// entry named after the item's title, in the group's folder under Programs, on the desktop and in
// the Startup folder. A group name that would leave the Programs folder ("..", a "/") gives an
// empty group path.
struct ShortcutPaths {
  std::string group, desktop, startup;
};
ShortcutPaths BuildShortcutPaths(const std::string& programs, const std::string& desktop, const std::string& startup,
                                 const std::string& group, const std::string& title);
// The same from the shell folders and the stored "Group".
ShortcutPaths ReadShortcutPaths(const ProgramSettings& settings, const std::string& title);

inline constexpr const char* kShortcutSuffix = ".desktop";

}  // namespace logven::mainwin
