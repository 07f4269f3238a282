#include "platform/ProgramManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/CommandLine.h"
#include "platform/DesktopMenu.h"
#include "platform/EmptyFolders.h"
#include "platform/ServiceSlot.h"
#include "platform/ShellFolders.h"
#include "shiftjis/AsciiCase.h"

namespace logven::platform {
namespace {

struct Command {
  std::string name;
  std::vector<std::string> args;
};

std::string unquote(const std::string& arg) {
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') return arg.substr(1, arg.size() - 2);
  return arg;
}

// Cuts a command text into its bracketed commands; false when it does not have that form.
bool parseCommands(std::string text, std::vector<Command>& out) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  std::size_t i = 0, n = text.size();
  auto skip = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  };
  skip();
  if (i >= n) return false;
  while (i < n) {
    if (text[i] != '[') return false;
    ++i;
    Command cmd;
    while (i < n && text[i] != '(' && text[i] != ']') cmd.name += text[i++];
    if (i < n && text[i] == '(') {
      ++i;
      std::string arg;
      bool quoted = false, closed = false;
      while (i < n) {
        char c = text[i++];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == ',') {
          cmd.args.push_back(unquote(arg));
          arg.clear();
          continue;
        }
        if (!quoted && c == ')') {
          closed = true;
          break;
        }
        arg += c;
      }
      if (!closed) return false;
      cmd.args.push_back(unquote(arg));
    }
    if (i >= n || text[i] != ']') return false;
    ++i;
    out.push_back(std::move(cmd));
    skip();
  }
  return true;
}

// The current group outlives each conversation.
std::string& currentGroupFolder() {
  static std::string folder;
  return folder;
}

ItemLookRule& itemLookRule() {
  static ItemLookRule rule;
  return rule;
}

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

bool createGroup(const Command& c) {
  if (c.args.empty() || !isSafeEntryName(c.args[0])) return false;
  std::string folder = groupFolder(c.args[0]);
  if (!QDir().mkpath(q(folder)) || !updateMenu(folder)) return false;
  currentGroupFolder() = folder;
  return true;
}

bool showGroup(const Command& c) {
  if (c.args.empty() || !isSafeEntryName(c.args[0])) return false;
  std::string folder = groupFolder(c.args[0]);
  if (!QFileInfo(q(folder)).isDir()) return false;
  currentGroupFolder() = folder;
  return true;
}

bool addItem(const Command& c) {
  if (c.args.size() < 2 || c.args[0].empty() || !isSafeEntryName(c.args[1])) return false;
  const std::string& group = currentGroupFolder();
  if (group.empty() || !QFileInfo(q(group)).isDir()) return false;
  return replaceFileAtomically(group + "/" + c.args[1] + ".desktop", desktopEntryText(c.args[1], c.args[0])) &&
         updateMenu(group);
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

bool deleteItem(const Command& c) {
  if (c.args.empty() || !isSafeEntryName(c.args[0])) return false;
  const std::string& group = currentGroupFolder();
  if (group.empty()) return false;
  const std::string entry = group + "/" + c.args[0] + ".desktop";
  removeStaleTemporaries(entry);
  if (!QFile::remove(q(entry))) return false;
  if (desktopEntriesIn(group).empty()) {
    removeEmptiedGroup(group);
    return true;
  }
  return updateMenu(group);
}

class ShellConversation : public ProgmanConversation {
 public:
  bool execute(const std::string& commandText) override {
    std::vector<Command> commands;
    if (!parseCommands(commandText, commands)) return false;
    for (const auto& c : commands) {
      bool ok = false;
      if (text::SameIgnoringAsciiCase(c.name, "CreateGroup"))
        ok = createGroup(c);
      else if (text::SameIgnoringAsciiCase(c.name, "ShowGroup"))
        ok = showGroup(c);
      else if (text::SameIgnoringAsciiCase(c.name, "AddItem"))
        ok = addItem(c);
      else if (text::SameIgnoringAsciiCase(c.name, "DeleteItem"))
        ok = deleteItem(c);
      if (!ok) return false;
    }
    return true;
  }

  std::optional<std::string> request(const std::string& item) override {
    if (!text::SameIgnoringAsciiCase(item, "GROUPS")) return std::nullopt;
    QDir programs(QString::fromStdString(shellFolders().programs()));
    std::string reply;
    for (const QString& name : programs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
      reply += name.toStdString() + "\r\n";
    reply += shellFolders().startupGroupName() + "\r\n";
    reply += '\0';
    return reply;
  }
};

class ShellProgramManager : public ProgramManager {
 public:
  std::unique_ptr<ProgmanConversation> open(const std::string& service, const std::string& topic) override {
    if (!text::SameIgnoringAsciiCase(service, "PROGMAN") || !text::SameIgnoringAsciiCase(topic, "PROGMAN"))
      return nullptr;
    return std::make_unique<ShellConversation>();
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

void setItemLook(ItemLookRule rule) {
  itemLookRule() = std::move(rule);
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

std::vector<std::string> itemCommand(const std::string& commandLine) {
  // Program Manager takes the item's command line unquoted; a path with blanks that names a file is
  // one program, anything else is cut by the Windows rules.
  if (std::error_code ec; std::filesystem::exists(commandLine, ec)) return {commandLine};
  return splitWindowsCommandLine(commandLine);
}

std::string execLine(const std::vector<std::string>& command) {
  std::string exec;
  for (const auto& a : command) exec.append(exec.empty() ? "" : " ").append(quoteExecArgument(a));
  return "Exec=" + escapeDesktopValue(exec);
}

std::string desktopEntryText(const std::string& title, const std::string& commandLine) {
  const std::vector<std::string> args = itemCommand(commandLine);
  const ItemLook look = itemLookRule() ? itemLookRule()(args, title) : ItemLook{};
  std::string text = "[Desktop Entry]\nType=Application\nName=" + escapeDesktopValue(title) + "\n";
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
