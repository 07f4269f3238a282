/*
 * Builds ProgramStart values for the text editor and the help viewer, each started in the folder
 * of the file it opens. FolderOf and OpensInHelpViewer cut the path at its last '/'.
 */
#include "mainwin/ViewerCommands.h"

#include "platform/Launcher.h"
#include "platform/ViewerOptions.h"
#include "shiftjis/AsciiCase.h"
#include "shiftjis/FolderPath.h"

namespace logven::mainwin {

platform::ProgramStart EditorStart(const std::string& editorCommand, const std::string& path,
                                   const platform::ViewerHints& hints) {
  // The path goes as its own one-element list after any hint arguments.
  return platform::textEditorStart(editorCommand, platform::viewerHintArguments(hints), {path}, FolderOf(path));
}

platform::ProgramStart LogEditorStart(const std::string& editorCommand, const std::string& path) {
  platform::ViewerHints hints;
  hints.log = true;
  return EditorStart(editorCommand, path, hints);
}

platform::ProgramStart HelpViewerStart(const std::string& path) {
  return platform::helpViewerStart(path, platform::HelpRequest::Contents, FolderOf(path));
}

bool OpensInHelpViewer(const std::string& path) {
  // Only the name after the last '/' is checked; for example "a/B.hlp" gives "B.hlp", which
  // matches.
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A name shorter than four bytes cannot hold the extension; ".HLP" alone counts.
  if (name.size() < 4) return false;
  return text::SameIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".HLP");
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  // YenCut receives the folder with its slash; for example "/a/b.txt" passes "/a/". A bare name
  // gives an empty folder.
  return text::YenCut(path.substr(0, slash + 1));
}

}  // namespace logven::mainwin
