#include "mainwin/ViewerCommands.h"

#include "platform/CommandLine.h"
#include "platform/Launcher.h"
#include "shiftjis/AsciiCase.h"
#include "shiftjis/FolderPath.h"

namespace logven::mainwin {

namespace {
// Quoted by the command-line rules the launcher splits with; a plain path just gets its quotes.
std::string Quoted(const std::string& path) {
  const std::string q = platform::quoteWindowsArgument(path);
  if (q != path) return q;  // blanks or quotes: quoted by the rules
  // A closing quote after a trailing "\" would be taken as a literal quote; bare, it splits back exactly.
  if (!path.empty() && path.back() == '\\') return q;
  return "\"" + path + "\"";
}
}  // namespace

std::string EditorCommandLine(const std::string& path) {
  return "notepad.exe " + Quoted(path) + " ";
}

std::string EditorCommandLine(const std::string& path, const platform::ViewerHints& hints) {
  const std::vector<std::string> options = platform::viewerHintArguments(hints);
  if (options.empty() || !platform::editorIsOwnViewer()) return EditorCommandLine(path);
  std::string line = "notepad.exe ";
  for (const std::string& option : options) line += platform::quoteWindowsArgument(option) + " ";
  return line + Quoted(path) + " ";
}

std::string HelpViewerCommandLine(const std::string& path) {
  return "winhlp32.exe " + Quoted(path);
}

bool OpensInHelpViewer(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() < 4) return false;
  return text::SameIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".HLP");
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return text::YenCut(path.substr(0, slash + 1));
}

}  // namespace logven::mainwin
