#pragma once
// The starts that open a file in the text editor or the help viewer, each in the file's folder, with
// the path as one argument whatever bytes it holds.
#include <string>

#include "platform/Launcher.h"
#include "platform/ViewerOptions.h"

namespace logven::mainwin {

// The text editor for a file: editorCommand is the settings value "Editor" ("" for the program's
// own text display, which alone gets the hints' options before the path).
platform::ProgramStart EditorStart(const std::string& editorCommand, const std::string& path,
                                   const platform::ViewerHints& hints = {});
// The text editor for a registered log: the program's own display shows it as the search reads it
// (an archive's files, and a log in another encoding, in Shift-JIS, read-only).
platform::ProgramStart LogEditorStart(const std::string& editorCommand, const std::string& path);
// The help viewer for a help file.
platform::ProgramStart HelpViewerStart(const std::string& path);
// Whether a file opens in the help viewer: its extension is ".HLP" in any letter case.
bool OpensInHelpViewer(const std::string& path);
// The folder part of a path, without its trailing separator (the root stays "/").
std::string FolderOf(const std::string& path);

}  // namespace logven::mainwin
