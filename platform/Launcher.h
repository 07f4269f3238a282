#pragma once
// Starting another program, the host's stand-in for WinExec: the program is started detached,
// without a shell, with its arguments exactly as given (bytes), in the working folder given (the
// current folder when none is), and nothing waits for it; this process stays in its own folder.
// A program without a "/" is looked up in PATH; one with a "/" is a path, from the working folder
// when it is relative.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WorkArea.h"

namespace logven::platform {

// How a start ended.
enum class LaunchResult {
  Started,
  NoProgram,      // no program was named
  NotFound,       // the program does not exist
  NoFolder,       // the working folder cannot be entered
  NotExecutable,  // the program is a folder or may not be run
  Refused,        // the host refused to start it
};

// A program to start: its name or path, its arguments and the folder it runs in.
struct ProgramStart {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingFolder;  // "" for the current folder
  bool operator==(const ProgramStart&) const = default;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual LaunchResult start(const ProgramStart& what) = 0;
};

// The launcher of this process and the way to replace it in tests (nullptr brings back the real one).
Launcher& launcher();
void setLauncher(std::unique_ptr<Launcher> replacement);

// Short form: launcher().start(what).
LaunchResult startProgram(const ProgramStart& what);

// The helper programs that travel with LOGVEN, in the folder of the running executable.
inline constexpr const char* kEditorProgram = "logven-notepad";
inline constexpr const char* kHelpProgram = "logven-help";
std::string helperProgram(const char* name);

// The text editor for the file arguments, in workingFolder. editorCommand is the user's own
// editor as the settings value "Editor" holds it: a command line of its own, cut by the Windows
// rules (CommandLine.h), to which the file arguments are appended. Without one (empty, or naming
// no program) it is the program's own text display, with viewerOptions before the file arguments:
// only that display understands them (ViewerOptions.h).
ProgramStart textEditorStart(const std::string& editorCommand, const std::vector<std::string>& viewerOptions,
                             const std::vector<std::string>& fileArguments, const std::string& workingFolder);
// Whether an editor command leaves the text editor to the program's own display.
bool isOwnTextDisplay(const std::string& editorCommand);

// What the real launcher would run: the program resolved to its path (the bare name when it was
// not found) and the arguments; failure set when it cannot run.
struct LaunchPlan {
  std::string program;
  std::vector<std::string> arguments;
  std::optional<LaunchResult> failure;
};
LaunchPlan planLaunch(const ProgramStart& what);

// The outer rectangle of the window this process starts viewers from (none when it shows none); the
// window programs set it at start (DesktopApplication.h). The real launcher tells our own viewers
// where that window is, so that they open beside it (ViewerOptions.h, "--near").
void setLaunchOrigin(std::function<std::optional<ScreenRect>()> origin);
// Puts the origin first among the arguments when the plan starts logven-notepad or logven-help of
// helperFolder; started: how many viewers the window started before.
void addViewerOrigin(LaunchPlan& plan, const std::string& helperFolder, const ScreenRect& from, int started);

// The help viewer on a help file, as the Windows help service's requests: its contents
// (`logven-help FILE`), its index of key words (`logven-help --index FILE`) and the help on using
// help (`logven-help --help-on-help FILE`). Goes through the launcher; gives its result.
enum class HelpRequest { Contents, Index, HelpOnHelp };
ProgramStart helpViewerStart(const std::string& helpFile, HelpRequest request = HelpRequest::Contents,
                             const std::string& workingFolder = {});
LaunchResult WinHelp(const std::string& helpFile, HelpRequest request);

}  // namespace logven::platform
