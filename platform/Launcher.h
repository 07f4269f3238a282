#pragma once
// Program launching from a command line, the host's stand-in for WinExec: the line is cut into
// arguments by the Windows rules (CommandLine.h), the program is started detached, without a shell,
// in the working folder given (the current folder when none is), and nothing waits for it; this
// process stays in its own folder. The result is 33 when the program was started and below 32 on
// failure, as with WinExec:
//   0 the line names no program, 2 the program was not found, 3 the working folder cannot be
//   entered, 5 the program is not executable, 11 the host refused to start it.
//
// Program names of the Windows host map to the helper programs that travel with LOGVEN (found in
// the folder of the running executable), compared without letter case and with or without ".exe":
//   "notepad.exe"  -> the command in the settings value "Editor" of HKEY_CURRENT_USER
//                     "Software\VELKO RODA32\LOGVEN" when it is not empty (a command line of its
//                     own, to which the file arguments are appended), else `logven-notepad`
//   "winhlp32.exe" -> `logven-help`; its unquoted file argument may hold blanks when the whole
//                     rest of the line names an existing file
// Any other name without a "/" is looked up in PATH; a name with a "/" is a path, from the working
// folder when it is relative.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WorkArea.h"

namespace logven::platform {

inline constexpr unsigned kLaunchStarted = 33;
inline constexpr unsigned kLaunchNoProgram = 0;
inline constexpr unsigned kLaunchNotFound = 2;
inline constexpr unsigned kLaunchNoFolder = 3;
inline constexpr unsigned kLaunchNotExecutable = 5;
inline constexpr unsigned kLaunchRefused = 11;

inline constexpr const char* kEditorProgram = "logven-notepad";
inline constexpr const char* kHelpProgram = "logven-help";

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the command line in workingFolder (the current folder when empty); >= 32 when started,
  // below 32 on failure (above).
  virtual unsigned launch(const std::string& commandLine, const std::string& workingFolder) = 0;
};

// Whether "notepad.exe" starts the program's own text display (no "Editor" setting names another
// command), which alone understands its options (ViewerOptions.h).
bool editorIsOwnViewer();

// The launcher of this process and the way to replace it in tests (nullptr brings back the real one).
Launcher& launcher();
void setLauncher(std::unique_ptr<Launcher> replacement);

// Short form: launcher().launch(commandLine, workingFolder).
unsigned WinExec(const std::string& commandLine, const std::string& workingFolder = {});

// What the real launcher would run: the program's path and its arguments after the mapping above.
// Empty program when the line names none. Tests and the real launcher share it.
struct LaunchPlan {
  std::string program;  // resolved path, or the bare name when it was not found
  std::vector<std::string> arguments;
  unsigned failure = 0;  // 0 when program is runnable, else one of the codes above
};
LaunchPlan planLaunch(const std::string& commandLine, const std::string& helperFolder,
                      const std::string& workingFolder = {});

// The outer rectangle of the window this process starts viewers from (none when it shows none); the
// window programs set it at start (DesktopApplication.h). The real launcher tells our own viewers
// where that window is, so that they open beside it (ViewerOptions.h, "--near").
void setLaunchOrigin(std::function<std::optional<ScreenRect>()> origin);
// Puts the origin first among the arguments when the plan starts logven-notepad or logven-help of
// helperFolder; started: how many viewers the window started before.
void addViewerOrigin(LaunchPlan& plan, const std::string& helperFolder, const ScreenRect& from, int started);

// The help viewer with a command of the Windows help service:
//   HELP_CONTENTS (3): `logven-help FILE`
//   HELP_PARTIALKEY (0x105): `logven-help --index FILE`
//   HELP_HELPONHELP (4): `logven-help --help-on-help FILE`
// Goes through the launcher; gives its result.
inline constexpr unsigned kHelpContents = 3;
inline constexpr unsigned kHelpHelpOnHelp = 4;
inline constexpr unsigned kHelpPartialKey = 0x105;
unsigned WinHelp(const std::string& helpFile, unsigned command);

}  // namespace logven::platform
