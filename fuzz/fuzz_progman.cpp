// Program Manager changes (make a group, add or delete an item) with arbitrary names and commands on
// the real service, its folders moved into a scratch folder. Whatever the names, nothing may be
// written outside the group folders and the menu's files of the groups, every item written must be
// a desktop entry whose keys the names cannot add to and whose Exec line gives the command's
// arguments back, and every group's sub-menu lists exactly the entries its folder holds.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "platform/DesktopMenu.h"
#include "platform/ProgramManager.h"
#include "platform/ShellFolders.h"

namespace fs = std::filesystem;
using namespace logven::platform;

namespace {

std::string Root() {
  return logven::fuzz::ScratchDir() + "/shell";
}

class ScratchFolders : public ShellFolders {
 public:
  std::string programs() override { return Root() + "/programs"; }
  std::string desktop() override { return Root() + "/desktop"; }
  std::string startup() override { return Root() + "/autostart"; }
  std::string startupGroupName() override { return kStartupGroupName; }
};

// A desktop-entry string value back to its text.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char c = value[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      out += value[i];
    }
  }
  return out;
}

// An Exec line cut into arguments by the desktop-entry quoting rules; "%%" is a literal "%".
std::vector<std::string> ExecArguments(const std::string& exec) {
  std::vector<std::string> args;
  std::string arg;
  bool inArg = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == ' ') {
      if (inArg) args.push_back(arg);
      arg.clear();
      inArg = false;
    } else if (c == '"') {
      inArg = true;
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        arg += exec[i];
      }
    } else {
      inArg = true;
      arg += c;
    }
  }
  if (inArg) args.push_back(arg);
  for (auto& a : args) {
    std::string plain;
    for (std::size_t i = 0; i < a.size(); ++i) {
      plain += a[i];
      if (a[i] == '%' && i + 1 < a.size() && a[i + 1] == '%') ++i;
    }
    a = plain;
  }
  return args;
}

struct Entry {
  std::string name;
  std::vector<std::string> exec;
};

// Reads a desktop entry; only the keys the service writes may be there, once each.
Entry ParseEntry(const std::string& text) {
  Entry entry;
  std::string line;
  std::istringstream lines(text);
  FUZZ_REQUIRE(std::getline(lines, line) && line == "[Desktop Entry]");
  std::string seen;
  while (std::getline(lines, line)) {
    const std::string key = line.substr(0, line.find('='));
    FUZZ_REQUIRE(key == "Type" || key == "Name" || key == "Exec" || key == "Path" || key == "Terminal");
    FUZZ_REQUIRE(seen.find(key) == std::string::npos);
    seen += key;
    if (key == "Name") entry.name = Unescape(line.substr(5));
    if (key == "Exec") entry.exec = ExecArguments(Unescape(line.substr(5)));
  }
  return entry;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The group that a menu file of the given suffix ("progman-<group><suffix>") belongs to.
std::string GroupOf(const fs::path& file, const std::string& suffix) {
  const std::string name = file.filename().string();
  FUZZ_REQUIRE(name.size() > 8 + suffix.size() && name.rfind("progman-", 0) == 0 &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
  return name.substr(8, name.size() - 8 - suffix.size());
}

// The sub-menu a group folder must have: its entries by their desktop-file ids.
std::string MenuOf(const std::string& group) {
  std::vector<std::string> ids;
  for (const auto& name : desktopEntriesIn(Root() + "/programs/" + group)) ids.push_back(group + "-" + name);
  return groupMenuText(group, ids);
}

// Every file the commands left is a desktop entry directly in a group folder, or one of the two
// menu files of a group folder that exists; and each group folder has both.
void CheckTree() {
  const fs::path programs = Root() + "/programs", startup = Root() + "/autostart";
  const fs::path directories = Root() + "/desktop-directories", menus = Root() + "/menus",
                 merged = menus / "applications-merged";
  for (const auto& e : fs::recursive_directory_iterator(Root())) {
    const fs::path p = e.path();
    FUZZ_REQUIRE(!e.is_symlink());
    if (e.is_directory()) {
      FUZZ_REQUIRE(p == programs || p == startup || p.parent_path() == programs || p == directories || p == menus ||
                   p == merged);
      continue;
    }
    if (p.parent_path() == directories) {
      const std::string group = GroupOf(p, ".directory");
      FUZZ_REQUIRE(fs::is_directory(programs / group));
      FUZZ_REQUIRE(ReadWhole(p) == groupDirectoryText(group));
      continue;
    }
    if (p.parent_path() == merged) {
      const std::string group = GroupOf(p, ".menu");
      FUZZ_REQUIRE(fs::is_directory(programs / group));
      FUZZ_REQUIRE(ReadWhole(p) == MenuOf(group));
      continue;
    }
    const fs::path group = p.parent_path();
    FUZZ_REQUIRE(group == startup || group.parent_path() == programs);
    FUZZ_REQUIRE(p.extension() == ".desktop");
    (void)ParseEntry(ReadWhole(p));
  }
  std::error_code none;
  for (const auto& e : fs::directory_iterator(programs, none)) {
    const std::string group = e.path().filename().string();
    FUZZ_REQUIRE(fs::exists(merged / ("progman-" + group + ".menu")));
    FUZZ_REQUIRE(fs::exists(directories / ("progman-" + group + ".directory")));
  }
}

// An item from the input: a title, then its program and arguments up to an empty field.
MenuItem ItemFrom(logven::fuzz::Input& in) {
  MenuItem item;
  item.title = std::string(in.Field());
  for (std::string_view arg = in.Field(); !arg.empty() && item.command.size() < 8; arg = in.Field())
    item.command.emplace_back(arg);
  return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    setShellFolders(std::make_unique<ScratchFolders>());
    return true;
  }();
  (void)ready;
  fs::remove_all(Root());
  fs::create_directories(Root());

  logven::fuzz::Input in(data, size);
  ProgramManager& menu = programManager();
  // A few changes: each starts with its kind and its group.
  for (int k = 0; k < 4 && !in.Empty(); ++k) {
    const std::uint8_t kind = in.Byte() % 3;
    const std::string group(in.Field());
    if (kind == 0) {
      (void)menu.createGroup(group);
    } else if (kind == 1) {
      (void)menu.addItem(group, ItemFrom(in));
    } else {
      (void)menu.deleteItem(group, std::string(in.Field()));
    }
  }

  // An item's entry keeps its title whole and its command's arguments exactly, whatever they hold.
  const MenuItem item = ItemFrom(in);
  if (std::none_of(item.command.begin(), item.command.end(),
                   [](const std::string& a) { return a.find('\0') != std::string::npos; }) &&
      item.title.find('\0') == std::string::npos) {
    const Entry entry = ParseEntry(desktopEntryText(item));
    FUZZ_REQUIRE(entry.name == item.title);
    FUZZ_REQUIRE(entry.exec == item.command);
  }
  const auto groups = menu.groups();
  FUZZ_REQUIRE(groups && !groups->empty() && groups->back() == kStartupGroupName);
  CheckTree();
  return 0;
}
