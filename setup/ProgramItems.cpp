/*
 * Finds and removes the desktop menu entries that start a given executable. EntryStarts decides
 * ownership from the entry's content, not its name. FindProgramItems looks for fixed file names in
 * each Programs subfolder, in the Startup folder and on the desktop. ItemFolders gives the folders
 * a removal touches. RemoveProgramItems deletes the items, drops the menus of groups left without
 * entries and reports the first item that stayed.
 */
#include "setup/ProgramItems.h"

#include <sys/stat.h>

#include <QDir>
#include <algorithm>

#include "platform/AtomicWrite.h"
#include "platform/DesktopMenu.h"
#include "platform/EmptyFolders.h"
#include "platform/ProgramManager.h"
#include "platform/ShellFolders.h"
#include "progman/ProgmanCommands.h"
#include "setup/OwnFiles.h"

namespace logven::setup {

bool EntryStarts(const std::string& entryFile, const std::vector<std::string>& command) {
  struct stat st {};
  // lstat is used rather than stat, so an entry that is a symbolic link is not a regular file here
  // and never counts as the program's.
  if (::lstat(entryFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto text = platform::readWholeFile(entryFile);
  if (!text) return false;
  const std::string line = platform::execLine(command);
  for (std::size_t start = 0; start < text->size();) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    // A whole line must equal the Exec line built for the command, so a longer line that merely
    // begins with it does not match. The last line needs no line feed.
    if (text->compare(start, end - start, line) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::vector<ProgramItem> FindProgramItems(const std::string& exePath, const std::string& appTitle) {
  platform::ShellFolders& shell = platform::shellFolders();
  const std::string uninstallTitle = UninstallItemTitle(appTitle);
  std::vector<ProgramItem> items;
  auto look = [&](const std::string& group, const std::string& folder, const std::string& title,
                  const std::vector<std::string>& command) {
    const std::string file = folder + "/" + title + ".desktop";
    if (EntryStarts(file, command)) items.push_back({group, title, file});
  };
  for (const QString& name :
       QDir(QString::fromStdString(shell.programs())).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const std::string group = name.toStdString();
    const std::string folder = shell.programs() + "/" + group;
    look(group, folder, appTitle, {exePath});
    look(group, folder, uninstallTitle, {exePath, "/uninstall"});
  }
  look(shell.startupGroupName(), shell.startup(), appTitle, {exePath});
  // The desktop icon is recorded with an empty group, so RemoveProgramItems deletes its file
  // directly instead of going through Program Manager.
  look("", shell.desktop(), appTitle, {exePath});
  return items;
}

std::vector<std::string> ItemFolders(const std::vector<ProgramItem>& items) {
  std::vector<std::string> folders;
  for (const auto& item : items) folders.push_back(platform::parentFolder(item.file));
  platform::ShellFolders& shell = platform::shellFolders();
  if (!items.empty()) {
    // Menu files of the groups are rewritten or removed beside the entries.
    folders.push_back(shell.directoryFiles());
    for (const std::string& merged : shell.mergedMenus())
      if (Present(merged)) folders.push_back(merged);
  }
  return folders;
}

std::string RemoveProgramItems(const std::vector<ProgramItem>& items) {
  for (const auto& item : items) {
    if (item.group.empty()) {
      RemoveOwnFile(item.file);
      continue;
    }
    // How the change ended is not shown: whether the entry went is looked at below.
    platform::programManager().deleteItem(item.group, item.title);
    // A folder name that Program Manager refuses as a group name: the entry goes by itself.
    if (!platform::isSafeEntryName(item.group)) RemoveOwnFile(item.file);
  }
  platform::ShellFolders& shell = platform::shellFolders();
  for (const std::string& group : platform::groupMenusWithoutEntries(shell)) {
    platform::removeGroupMenu(shell, group);
    // Pruning stops below the data home, which itself is kept.
    platform::removeEmptyFolders(shell.programs() + "/" + group, shell.dataHome());
  }
  for (const auto& item : items)
    if (Present(item.file)) return item.file;
  return {};
}

}  // namespace logven::setup
