#include "platform/ProgramManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/DesktopMenu.h"
#include "platform/EmptyFolders.h"
#include "platform/ServiceSlot.h"
#include "platform/ShellFolders.h"
#include "shiftjis/AsciiCase.h"

namespace logven::platform {
namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

bool isStartupFolder(const std::string& folder) {
  return folder == shellFolders().startup();
}

// The folder of a group; an existing folder whose name differs only in ASCII letter case is that
// group, as Program Manager's names match without case.
std::string groupFolder(const std::string& group) {
  ShellFolders& shell = shellFolders();
  if (text::SameIgnoringAsciiCase(group, shell.startupGroupName())) return shell.startup();
  for (const QString& name : QDir(q(shell.programs())).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (text::SameIgnoringAsciiCase(name.toStdString(), group)) return shell.programs() + "/" + name.toStdString();
  return shell.programs() + "/" + group;
}

std::string folderName(const std::string& folder) {
  return folder.substr(folder.rfind('/') + 1);
}

// The sub-menu of a group folder follows its entries; the Startup group has none.
bool updateMenu(const std::string& folder) {
  return isStartupFolder(folder) || writeGroupMenu(shellFolders(), folderName(folder));
}

// A group left without entries goes: its sub-menu, its folder (when nothing else is in it) and the
// standard folders above that this leaves empty.
void removeEmptiedGroup(const std::string& folder) {
  ShellFolders& shell = shellFolders();
  if (isStartupFolder(folder)) {
    removeEmptyFolders(folder, shell.configHome());
    return;
  }
  removeGroupMenu(shell, folderName(folder));
  removeEmptyFolders(folder, shell.dataHome());
}

// The folder of an existing group; "" when the name is refused or the group is missing.
std::string existingGroupFolder(const std::string& group) {
  if (!isSafeEntryName(group)) return {};
  std::string folder = groupFolder(group);
  return QFileInfo(q(folder)).isDir() ? folder : std::string();
}

MenuChange outcome(bool done) {
  return done ? MenuChange::Done : MenuChange::Refused;
}

class ShellProgramManager : public ProgramManager {
 public:
  MenuChange createGroup(const std::string& group) override {
    if (!isSafeEntryName(group)) return MenuChange::Refused;
    const std::string folder = groupFolder(group);
    return outcome(QDir().mkpath(q(folder)) && updateMenu(folder));
  }

  MenuChange addItem(const std::string& group, const MenuItem& item) override {
    if (item.command.empty() || item.command.front().empty() || !isSafeEntryName(item.title))
      return MenuChange::Refused;
    const std::string folder = existingGroupFolder(group);
    if (folder.empty()) return MenuChange::Refused;
    return outcome(replaceFileAtomically(folder + "/" + item.title + ".desktop", desktopEntryText(item)) &&
                   updateMenu(folder));
  }

  MenuChange deleteItem(const std::string& group, const std::string& title) override {
    if (!isSafeEntryName(title)) return MenuChange::Refused;
    const std::string folder = existingGroupFolder(group);
    if (folder.empty()) return MenuChange::Refused;
    const std::string entry = folder + "/" + title + ".desktop";
    removeStaleTemporaries(entry);
    if (!QFile::remove(q(entry))) return MenuChange::Refused;
    if (desktopEntriesIn(folder).empty()) {
      removeEmptiedGroup(folder);
      return MenuChange::Done;
    }
    return outcome(updateMenu(folder));
  }

  std::optional<std::vector<std::string>> groups() override {
    ShellFolders& shell = shellFolders();
    std::vector<std::string> names;
    for (const QString& name : QDir(q(shell.programs())).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
      names.push_back(name.toStdString());
    names.push_back(shell.startupGroupName());
    return names;
  }
};

constinit ServiceSlot<ProgramManager> slot(makeService<ProgramManager, ShellProgramManager>);

}  // namespace

bool isSafeEntryName(const std::string& name) {
  // Files of a group add at most 18 bytes to its name ("progman-" ... ".directory"): with 200 the
  // longest stays within the 255 bytes of a file name.
  return !name.empty() && name.size() <= kMaxEntryNameBytes && name != "." && name != ".." &&
         name.find('/') == std::string::npos &&
         std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }) &&
         QString::fromStdString(name).toStdString() == name;  // whole UTF-8, as paths are kept
}

std::string quoteExecArgument(const std::string& argument) {
  static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string escaped;
  for (char c : argument) {
    if (c == '%') {
      escaped += "%%";  // a lone % would start a field code
      continue;
    }
    if (c == '"' || c == '`' || c == '$' || c == '\\') escaped += '\\';
    escaped += c;
  }
  bool needsQuotes = argument.empty() || argument.find_first_of(reserved) != std::string::npos;
  if (!needsQuotes) return escaped;
  return "\"" + escaped + "\"";
}

std::string escapeDesktopValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string execLine(const std::vector<std::string>& command) {
  std::string exec;
  for (const auto& a : command) exec.append(exec.empty() ? "" : " ").append(quoteExecArgument(a));
  return "Exec=" + escapeDesktopValue(exec);
}

std::string desktopEntryText(const MenuItem& item) {
  const std::vector<std::string>& args = item.command;
  const ItemLook& look = item.look;
  std::string text = "[Desktop Entry]\nType=Application\nName=" + escapeDesktopValue(item.title) + "\n";
  if (!look.comment.empty()) text += "Comment=" + escapeDesktopValue(look.comment) + "\n";
  text += execLine(args) + "\n";
  if (!args.empty() && args.front().find('/') != std::string::npos) {
    std::string folder = args.front().substr(0, args.front().rfind('/'));
    if (!folder.empty()) text += "Path=" + escapeDesktopValue(folder) + "\n";
  }
  if (!look.icon.empty()) text += "Icon=" + escapeDesktopValue(look.icon) + "\n";
  if (!look.categories.empty()) text += "Categories=" + escapeDesktopValue(look.categories) + "\n";
  text += "Terminal=false\n";
  return text;
}

ProgramManager& programManager() {
  return slot.get();
}

void setProgramManager(std::unique_ptr<ProgramManager> manager) {
  slot.set(std::move(manager));
}

}  // namespace logven::platform
