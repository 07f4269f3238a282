/*
 * Writes and removes the menu files of a Program Manager group, named "progman-<group>" with a
 * suffix. There is one ".directory" file in the shell's directory-files folder and one ".menu" in
 * each merged-menu folder. writeGroupMenu rebuilds both from the ".desktop" files now in the
 * group's folder under Programs, and removeGroupMenu deletes them with any stale temporaries and
 * the folders this empties. groupMenusWithoutEntries scans both places for files whose group
 * folder holds no entry.
 */
#include "platform/DesktopMenu.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/AtomicWrite.h"
#include "platform/EmptyFolders.h"
#include "platform/ProgramManager.h"
#include "platform/ShellFolders.h"

namespace logven::platform {
namespace {

// Escapes the five XML special characters so that a group name stays well-formed inside the menu
// file: "A&B" becomes "A&amp;B".
std::string xmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string fileName(const std::string& group, const char* suffix) {
  return "progman-" + group + suffix;
}

}  // namespace

std::string groupDirectoryText(const std::string& group) {
  return "[Desktop Entry]\nType=Directory\nName=" + escapeDesktopValue(group) + "\nIcon=folder\n";
}

std::string groupMenuText(const std::string& group, const std::vector<std::string>& entryIds) {
  // A merged menu file: the group becomes a sub-menu of Applications holding its entries. Menu readers
  // take the file without a document type line.
  std::string text =
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" +
      xmlText(group) +
      "</Name>\n"
      "    <Directory>" +
      xmlText(fileName(group, ".directory")) +
      "</Directory>\n"
      "    <Include>\n";
  for (const auto& id : entryIds) text += "      <Filename>" + xmlText(id) + "</Filename>\n";
  text +=
      "    </Include>\n"
      "  </Menu>\n"
      "</Menu>\n";
  return text;
}

std::vector<std::string> desktopEntriesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const QString& name :
       QDir(QString::fromStdString(folder)).entryList({"*.desktop"}, QDir::Files | QDir::Hidden, QDir::Name))
    names.push_back(name.toStdString());
  return names;
}

bool writeGroupMenu(ShellFolders& shell, const std::string& group) {
  std::vector<std::string> ids;
  // A desktop-file id is the entry's path below Programs with "/" turned into "-".
  for (const auto& name : desktopEntriesIn(shell.programs() + "/" + group)) ids.push_back(group + "-" + name);
  const std::string directories = shell.directoryFiles();
  bool ok = QDir().mkpath(QString::fromStdString(directories)) &&
            replaceFileAtomically(directories + "/" + fileName(group, ".directory"), groupDirectoryText(group));
  const std::string menu = groupMenuText(group, ids);
  for (const auto& folder : shell.mergedMenus())
    ok = QDir().mkpath(QString::fromStdString(folder)) &&
         replaceFileAtomically(folder + "/" + fileName(group, ".menu"), menu) && ok;
  return ok;
}

void removeGroupMenu(ShellFolders& shell, const std::string& group) {
  const std::string directory = shell.directoryFiles() + "/" + fileName(group, ".directory");
  // Temporaries left by an interrupted atomic write go before the file itself.
  removeStaleTemporaries(directory);
  QFile::remove(QString::fromStdString(directory));
  removeEmptyFolders(shell.directoryFiles(), shell.dataHome());
  // Every merged-menu folder, also one that a session with another menu prefix wrote.
  const QString menus = QString::fromStdString(shell.menus());
  // The pattern matches a plain "applications-merged" folder and also prefixed ones.
  for (const QString& folder : QDir(menus).entryList({"*applications-merged"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    const std::string path = (menus + "/" + folder).toStdString();
    removeStaleTemporaries(path + "/" + fileName(group, ".menu"));
    QFile::remove(QString::fromStdString(path + "/" + fileName(group, ".menu")));
    removeEmptyFolders(path, shell.configHome());
  }
}

std::vector<std::string> groupMenusWithoutEntries(ShellFolders& shell) {
  std::vector<std::string> groups;
  auto collect = [&](const QString& folder, const QString& suffix) {
    for (const QString& name : QDir(folder).entryList({"progman-*" + suffix}, QDir::Files | QDir::Hidden)) {
      // Strips the 8 characters of "progman-" and the suffix: "progman-Tools.menu" has 18
      // characters, so mid(8, 18 - 8 - 5) gives "Tools".
      const std::string group = name.mid(8, name.size() - 8 - suffix.size()).toStdString();
      // "progman-.menu" gives an empty name and is skipped; a group found in several folders is
      // listed once.
      if (group.empty() || std::find(groups.begin(), groups.end(), group) != groups.end()) continue;
      // A missing group folder lists no entries too, so its leftover files count.
      if (desktopEntriesIn(shell.programs() + "/" + group).empty()) groups.push_back(group);
    }
  };
  collect(QString::fromStdString(shell.directoryFiles()), ".directory");
  const QString menus = QString::fromStdString(shell.menus());
  for (const QString& folder : QDir(menus).entryList({"*applications-merged"}, QDir::Dirs | QDir::NoDotAndDotDot))
    collect(menus + "/" + folder, ".menu");
  return groups;
}

}  // namespace logven::platform
