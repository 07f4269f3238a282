#include "platform/Launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/CommandLine.h"
#include "platform/DetachedSpawn.h"
#include "platform/Registry.h"
#include "platform/ServiceSlot.h"
#include "platform/SystemFolders.h"
#include "platform/ViewerOptions.h"
#include "shiftjis/AsciiCase.h"

namespace logven::platform {
namespace {

constexpr const char* kProgramSettingsKey = "Software\\VELKO RODA32\\LOGVEN";

bool namesProgram(const std::string& name, const char* windowsName) {
  std::string l = text::AsciiLower(name), w = windowsName;
  return l == w || l == w + ".exe";
}

// A relative path from the working folder (the current folder when it is empty).
std::string fromFolder(const std::string& path, const std::string& workingFolder) {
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
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;  // an empty entry would mean the current folder: not searched
    const std::string candidate = fromFolder(folder, {}) + "/" + name;
    if (isRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A program name to a path: a name with "/" is a path (relative to the working folder), any other
// name is looked up in PATH. Sets the failure code when it cannot run.
void resolve(LaunchPlan& plan, const std::string& workingFolder) {
  if (plan.program.empty()) {
    plan.failure = kLaunchNoProgram;
    return;
  }
  std::string path;
  if (plan.program.find('/') != std::string::npos) {
    path = fromFolder(plan.program, workingFolder);
  } else {
    path = findOnPath(plan.program);
    if (path.empty()) {
      plan.failure = kLaunchNotFound;
      return;
    }
  }
  plan.program = path;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    plan.failure = kLaunchNotFound;
  } else if (S_ISDIR(st.st_mode) || access(path.c_str(), X_OK) != 0) {
    plan.failure = kLaunchNotExecutable;
  }
}

// The text after the program's name, as written (leading blanks dropped).
std::string remainderAfterProgram(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return {};
  if (line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    i = close == std::string::npos ? line.size() : close + 1;
  } else {
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return {};
  }
  std::size_t start = line.find_first_not_of(" \t", i);
  std::size_t end = line.find_last_not_of(" \t");
  return start == std::string::npos ? std::string() : line.substr(start, end - start + 1);
}

std::string editorSetting() {
  return readSetting(RootKey::CurrentUser, kProgramSettingsKey, "Editor");
}

std::function<std::optional<ScreenRect>()>& launchOrigin() {
  static std::function<std::optional<ScreenRect>()> origin;
  return origin;
}

class ProcessLauncher : public Launcher {
 public:
  unsigned launch(const std::string& commandLine, const std::string& workingFolder) override {
    if (!workingFolder.empty() && !isEnterableFolder(workingFolder)) return kLaunchNoFolder;
    LaunchPlan plan = planLaunch(commandLine, executableFolder(), workingFolder);
    if (plan.failure != 0 || plan.program.empty()) return plan.program.empty() ? kLaunchNoProgram : plan.failure;
    if (const auto from = launchOrigin() ? launchOrigin()() : std::nullopt) {
      const std::size_t before = plan.arguments.size();
      addViewerOrigin(plan, executableFolder(), *from, started_);
      if (plan.arguments.size() != before) ++started_;
    }
    return spawnDetached(plan.program, plan.arguments, workingFolder) == 0 ? kLaunchStarted : kLaunchRefused;
  }

 private:
  int started_ = 0;
};

constinit ServiceSlot<Launcher> slot(makeService<Launcher, ProcessLauncher>);

}  // namespace

LaunchPlan planLaunch(const std::string& commandLine, const std::string& helperFolder,
                      const std::string& workingFolder) {
  LaunchPlan plan;
  std::vector<std::string> args = splitWindowsCommandLine(commandLine);
  if (args.empty() || args.front().empty()) {
    plan.failure = kLaunchNoProgram;
    return plan;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  const std::string& name = args.front();
  if (namesProgram(name, "notepad")) {
    std::vector<std::string> editorArgs = splitWindowsCommandLine(editorSetting());
    if (!editorArgs.empty() && !editorArgs.front().empty()) {
      plan.program = editorArgs.front();
      plan.arguments.assign(editorArgs.begin() + 1, editorArgs.end());
    } else {
      plan.program = helperFolder + "/" + kEditorProgram;
    }
  } else if (namesProgram(name, "winhlp32")) {
    plan.program = helperFolder + "/" + kHelpProgram;
    // The help viewer's file comes unquoted ("winhlp32.exe " + path): a path with blanks that names
    // a file is one argument.
    std::string whole = remainderAfterProgram(commandLine);
    if (rest.size() > 1 && isRegularFile(fromFolder(whole, workingFolder))) rest = {whole};
  } else {
    plan.program = name;
  }
  plan.arguments.insert(plan.arguments.end(), rest.begin(), rest.end());
  resolve(plan, workingFolder);
  return plan;
}

void setLaunchOrigin(std::function<std::optional<ScreenRect>()> origin) {
  launchOrigin() = std::move(origin);
}

void addViewerOrigin(LaunchPlan& plan, const std::string& helperFolder, const ScreenRect& from, int started) {
  if (plan.program != helperFolder + "/" + kEditorProgram && plan.program != helperFolder + "/" + kHelpProgram) return;
  const ViewerOrigin origin{from.left, from.top, from.right - from.left, from.bottom - from.top, started};
  plan.arguments.insert(plan.arguments.begin(), viewerOriginArgument(origin));
}

bool editorIsOwnViewer() {
  const std::vector<std::string> editorArgs = splitWindowsCommandLine(editorSetting());
  return editorArgs.empty() || editorArgs.front().empty();
}

Launcher& launcher() {
  return slot.get();
}

void setLauncher(std::unique_ptr<Launcher> replacement) {
  slot.set(std::move(replacement));
}

unsigned WinExec(const std::string& commandLine, const std::string& workingFolder) {
  return launcher().launch(commandLine, workingFolder);
}

unsigned WinHelp(const std::string& helpFile, unsigned command) {
  std::string line = "winhlp32.exe";
  if (command == kHelpPartialKey) line += " --index";
  if (command == kHelpHelpOnHelp) line += " --help-on-help";
  line.append(" ").append(quoteWindowsArgument(helpFile));
  return launcher().launch(line, {});
}

}  // namespace logven::platform
