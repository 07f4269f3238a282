#pragma once
// Command lines that open a file in the text editor or the help viewer. The path is always
// quoted, so blanks and quotes in a file name cannot split it into further arguments.
#include <string>

#include "platform/ViewerOptions.h"

namespace logven::mainwin {

// "notepad.exe" + blank + the quoted path + blank.
std::string EditorCommandLine(const std::string& path);
// The same with the text display's options before the path, when the editor is the program's own
// text display (no "Editor" setting names another) and there are hints; else as above.
std::string EditorCommandLine(const std::string& path, const platform::ViewerHints& hints);
// "winhlp32.exe" + blank + the quoted path.
std::string HelpViewerCommandLine(const std::string& path);
// Whether a file opens in the help viewer: its extension is ".HLP" in any letter case.
bool OpensInHelpViewer(const std::string& path);
// The folder part of a path, without its trailing separator (the root stays "/").
std::string FolderOf(const std::string& path);

}  // namespace logven::mainwin
