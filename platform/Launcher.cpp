/*
 * Starts programs for this process through a replaceable Launcher kept in a ServiceSlot, whose
 * real form is ProcessLauncher. ProcessLauncher::start checks the working folder, then planLaunch
 * turns the program name into a path and records why it cannot run; only a plan without a failure
 * goes to spawnDetached. When a launch origin is set, a plan for one of the helper viewers gets
 * the window's rectangle as its first argument, and the launcher counts those viewer starts. The
 * other functions only build ProgramStart values for the editor and the help viewer.
 */
#include "platform/Launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/CommandLine.h"
#include "platform/DetachedSpawn.h"
#include "platform/ServiceSlot.h"
#include "platform/SystemFolders.h"
#include "platform/ViewerOptions.h"
#include "shiftjis/AsciiCase.h"

namespace logven::platform {
namespace {

// A relative path from the working folder (the current folder when it is empty).
std::string fromFolder(const std::string& path, const std::string& workingFolder) {
  // Absolute paths and "" come back unchanged; a relative path is joined with a plain "/" and "."
  // or ".." are kept, e.g. "bin/tool" in "/work" gives "/work/bin/tool".
  if (path.empty() || path.front() == '/') return path;
  return (workingFolder.empty() ? currentFolder() : workingFolder) + "/" + path;
}

bool isEnterableFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's names are bytes as the file system has them (they need not be UTF-8), so they are
// resolved with POSIX calls, never through QString.
bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string folders = path;
  std::size_t start = 0;
  // With <= a trailing ':' gives one last empty entry, which is skipped, and the loop ends once
  // start passes the size; for PATH "/bin::/usr/bin" only "/bin" and "/usr/bin" are tried.
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;  // an empty entry would mean the current folder: not searched
    // A relative PATH entry is taken from this process's current folder, not from the program's
    // working folder.
    const std::string candidate = fromFolder(folder, {}) + "/" + name;
    if (isRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A program name to a path: a name with "/" is a path (relative to the working folder), any other
// name is looked up in PATH. Sets the failure when it cannot run.
void resolve(LaunchPlan& plan, const std::string& workingFolder) {
  if (plan.program.empty()) {
    plan.failure = LaunchResult::NoProgram;
    return;
  }
  std::string path;
  if (plan.program.find('/') != std::string::npos) {
    path = fromFolder(plan.program, workingFolder);
  } else {
    path = findOnPath(plan.program);
    if (path.empty()) {
      plan.failure = LaunchResult::NotFound;
      return;
    }
  }
  // The resolved path is kept even when the checks below fail; only a miss in PATH leaves the bare
  // name.
  plan.program = path;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    plan.failure = LaunchResult::NotFound;
  } else if (S_ISDIR(st.st_mode) || access(path.c_str(), X_OK) != 0) {
    plan.failure = LaunchResult::NotExecutable;
  }
}

std::function<std::optional<ScreenRect>()>& launchOrigin() {
  static std::function<std::optional<ScreenRect>()> origin;
  return origin;
}

class ProcessLauncher : public Launcher {
 public:
  LaunchResult start(const ProgramStart& what) override {
    // This is checked before the program is resolved, so a bad working folder gives NoFolder even
    // when the program is also missing.
    if (!what.workingFolder.empty() && !isEnterableFolder(what.workingFolder)) return LaunchResult::NoFolder;
    LaunchPlan plan = planLaunch(what);
    if (plan.failure) return *plan.failure;
    // No origin is added when none was set or when the callback gives nullopt.
    if (const auto from = launchOrigin() ? launchOrigin()() : std::nullopt) {
      const std::size_t before = plan.arguments.size();
      addViewerOrigin(plan, executableFolder(), *from, started_);
      // addViewerOrigin inserts an argument only for the helper viewers, so a longer argument list
      // means a viewer start. The count it gets is the number before this start, which is 0 for
      // the first.
      if (plan.arguments.size() != before) ++started_;
    }
    return spawnDetached(plan.program, plan.arguments, what.workingFolder) == 0 ? LaunchResult::Started
                                                                                : LaunchResult::Refused;
  }

 private:
  int started_ = 0;
};

constinit ServiceSlot<Launcher> slot(makeService<Launcher, ProcessLauncher>);

}  // namespace

LaunchPlan planLaunch(const ProgramStart& what) {
  LaunchPlan plan{what.program, what.arguments, std::nullopt};
  resolve(plan, what.workingFolder);
  return plan;
}

std::string helperProgram(const char* name) {
  return executableFolder() + "/" + name;
}

bool isOwnTextDisplay(const std::string& editorCommand) {
  const std::vector<std::string> editor = splitWindowsCommandLine(editorCommand);
  // A command that splits into nothing, or whose first word comes out empty, leaves the editor to
  // logven-notepad.
  return editor.empty() || editor.front().empty();
}

ProgramStart textEditorStart(const std::string& editorCommand, const std::vector<std::string>& viewerOptions,
                             const std::vector<std::string>& fileArguments, const std::string& workingFolder) {
  ProgramStart start;
  start.workingFolder = workingFolder;
  if (isOwnTextDisplay(editorCommand)) {
    start.program = helperProgram(kEditorProgram);
    start.arguments = viewerOptions;
  } else {
    // This list is not empty here, because isOwnTextDisplay was false, so front() and begin() + 1
    // are valid.
    std::vector<std::string> editor = splitWindowsCommandLine(editorCommand);
    start.program = editor.front();
    start.arguments.assign(editor.begin() + 1, editor.end());
  }
  start.arguments.insert(start.arguments.end(), fileArguments.begin(), fileArguments.end());
  return start;
}

void setLaunchOrigin(std::function<std::optional<ScreenRect>()> origin) {
  launchOrigin() = std::move(origin);
}

void addViewerOrigin(LaunchPlan& plan, const std::string& helperFolder, const ScreenRect& from, int started) {
  // The match is by exact string against the paths that helperProgram builds from the same folder,
  // so another spelling of a helper's path gets no origin.
  if (plan.program != helperFolder + "/" + kEditorProgram && plan.program != helperFolder + "/" + kHelpProgram) return;
  // The edges become position and size: left 100, top 50, right 740, bottom 530 give 100, 50,
  // width 640, height 480.
  const ViewerOrigin origin{from.left, from.top, from.right - from.left, from.bottom - from.top, started};
  plan.arguments.insert(plan.arguments.begin(), viewerOriginArgument(origin));
}

Launcher& launcher() {
  return slot.get();
}

void setLauncher(std::unique_ptr<Launcher> replacement) {
  slot.set(std::move(replacement));
}

LaunchResult startProgram(const ProgramStart& what) {
  return launcher().start(what);
}

ProgramStart helpViewerStart(const std::string& helpFile, HelpRequest request, const std::string& workingFolder) {
  ProgramStart start{helperProgram(kHelpProgram), {}, workingFolder};
  // At most one option is added, and it comes before the help file; Contents adds none.
  if (request == HelpRequest::Index) start.arguments.push_back("--index");
  if (request == HelpRequest::HelpOnHelp) start.arguments.push_back("--help-on-help");
  start.arguments.push_back(helpFile);
  return start;
}

LaunchResult WinHelp(const std::string& helpFile, HelpRequest request) {
  return startProgram(helpViewerStart(helpFile, request));
}

}  // namespace logven::platform
