/*
 * Supplies the real shell folders from XDG locations through QStandardPaths, plus the slot through
 * which tests swap them. The base class derives the data and configuration homes from the folders
 * above programs() and startup(). The menu, description and icon folders come from those homes. So
 * a replacement that gives only the first three still places every derived folder beside them. The
 * desktop folder comes from the user-dirs.dirs file, with ~/Desktop as the fallback.
 */
#include "platform/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>

#include "platform/EmptyFolders.h"
#include "platform/ServiceSlot.h"

namespace logven::platform {
namespace {

std::string location(QStandardPaths::StandardLocation where) {
  return QStandardPaths::writableLocation(where).toStdString();
}

class XdgShellFolders : public ShellFolders {
 public:
  std::string programs() override { return location(QStandardPaths::GenericDataLocation) + "/applications"; }
  std::string desktop() override {
    const std::string home = QDir::homePath().toStdString();
    QFile userDirs(QString::fromStdString(location(QStandardPaths::GenericConfigLocation) + "/user-dirs.dirs"));
    // A missing or unreadable file, or one naming no desktop, falls back to ~/Desktop.
    if (userDirs.open(QIODevice::ReadOnly)) {
      const std::string named = desktopFolderFromUserDirs(userDirs.readAll().toStdString(), home);
      if (!named.empty()) return named;
    }
    return home + "/Desktop";
  }
  std::string startup() override { return location(QStandardPaths::GenericConfigLocation) + "/autostart"; }
  std::string startupGroupName() override { return kStartupGroupName; }
  std::vector<std::string> mergedMenus() override {
    // A desktop reads the merged menus of its own root menu, "<prefix>applications.menu": the
    // session's prefix, and those of the root menus that the system has.
    QStringList prefixes{QString(), qEnvironmentVariable("XDG_MENU_PREFIX")};
    QString systemFolders = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // An unset or empty XDG_CONFIG_DIRS means /etc/xdg.
    if (systemFolders.isEmpty()) systemFolders = QStringLiteral("/etc/xdg");
    for (const QString& folder : systemFolders.split(':', Qt::SkipEmptyParts))
      for (const QString& menu : QDir(folder + "/menus").entryList({"*-applications.menu"}, QDir::Files, QDir::Name))
        prefixes << menu.chopped(int(sizeof("applications.menu")) - 1);
    std::vector<std::string> folders;
    for (const QString& prefix : prefixes) {
      const std::string folder = menus() + "/" + prefix.toStdString() + "applications-merged";
      // A prefix holding "/" would point outside the menus folder, so it is skipped. Repeats from
      // several system folders, or one equal to the session prefix, are kept once, in first-seen
      // order.
      if (!prefix.contains('/') && std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(folder);
    }
    return folders;
  }
};

constinit ServiceSlot<ShellFolders> slot(makeService<ShellFolders, XdgShellFolders>);

}  // namespace

std::string ShellFolders::dataHome() {
  return parentFolder(programs());
}
std::string ShellFolders::configHome() {
  return parentFolder(startup());
}
std::vector<std::string> ShellFolders::mergedMenus() {
  // The base version knows only the plain folder; the XDG service adds the prefixed ones after it.
  return {menus() + "/applications-merged"};
}

ShellFolders& shellFolders() {
  return slot.get();
}

void setShellFolders(std::unique_ptr<ShellFolders> folders) {
  slot.set(std::move(folders));
}

std::string desktopFolderFromUserDirs(const std::string& text, const std::string& home) {
  // Lines of the form XDG_DESKTOP_DIR="$HOME/Desktop", as xdg-user-dirs writes them.
  std::size_t start = 0;
  std::string found;
  // Lines end at '\n'; a '\r' before it is trimmed with the trailing blanks.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t first = line.find_first_not_of(" \t");
    // Leading blanks are allowed; 16 is the length of "XDG_DESKTOP_DIR=".
    if (first == std::string::npos || line.compare(first, 16, "XDG_DESKTOP_DIR=") != 0) continue;
    std::string value = line.substr(first + 16);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::string path;
    std::size_t i = 0;
    // "$HOME" must be followed by "/" or the end, so "$HOMEX/d" is neither form and is skipped.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      path = home;
      i = 5;
    } else if (value.empty() || value.front() != '/') {
      continue;  // only $HOME/... and absolute paths are meant
    }
    for (; i < value.size(); ++i) {
      // A lone backslash at the end is kept as it is.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;  // an escaped character stands for itself
      path += value[i];
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // A later valid line overwrites an earlier one; skipped lines leave the earlier result.
    found = path;  // the last such line counts
  }
  return found;
}

}  // namespace logven::platform
