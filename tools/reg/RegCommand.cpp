/*
 * Runs a reg.exe-style command against the store that platform::settingsStore() returns.
 * runRegCommand answers a help request; otherwise parse fills an Options from the arguments, and
 * the operation name chooses query, add or remove. Each of these reads and changes the store
 * directly and writes results to out and errors to err. Unless /f was given, it asks through
 * confirm on in before overwriting or deleting. The exit code is 0 on success or when the user
 * declines, and 1 on a syntax, lookup or store failure.
 */
#include "RegCommand.h"

#include <istream>
#include <optional>
#include <ostream>

#include "platform/SettingsStore.h"
#include "shiftjis/AsciiCase.h"

namespace logven::tools {
namespace {

using platform::RootKey;

constexpr const char* kUsage =
    "logven-reg QUERY|ADD|DELETE KEY [options]\n"
    "\n"
    "  logven-reg query  KEY [/v NAME | /ve]\n"
    "  logven-reg add    KEY [/v NAME | /ve] [/t REG_SZ] [/d DATA] [/f]\n"
    "  logven-reg delete KEY [/v NAME | /ve | /va] [/f]\n"
    "\n"
    "  KEY    ROOT\\SubKey, ROOT being HKCU, HKLM, HKU (or HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,\n"
    "         HKEY_USERS); HKU\\.Default is the current user's hive.\n"
    "  /v     the value's name        /ve  the value without a name\n"
    "  /va    every value of the key  /d   the data to write (empty when left out)\n"
    "  /t     the value's type; only REG_SZ is kept\n"
    "  /f     change or delete without asking\n";

constexpr const char* kInvalidSyntax = "ERROR: Invalid syntax.\nType \"logven-reg /?\" for usage.";
constexpr const char* kDone = "The operation completed successfully.";

// Filled by parse and only read afterwards. value stays nullopt unless /v or /ve was given, and
// that is how the operations tell a value command from a key command.
struct Options {
  std::string operation;
  RootKey root = RootKey::CurrentUser;
  std::string path;                  // below the root
  std::string keyShown;              // the key as reg.exe shows it: long root name and path
  std::optional<std::string> value;  // /v NAME, or "" for /ve
  bool allValues = false;            // /va
  std::string data;                  // /d
  bool force = false;                // /f
};

enum class Parse { Ok, Syntax, BadKey };

// Operation and option names are matched case-insensitively, and an option may begin with '-'
// instead of '/'. Their arguments are kept as typed: "ADD HKCU\Soft -V Name -D x" gives operation
// "add", value "Name" and data "x". /v, /ve and /va exclude one another; /va goes only with
// delete, /d and /t only with add, /f not with query. Anything else, a repeated /d or /t, or a /t
// other than REG_SZ is a syntax error.
Parse parse(const std::vector<std::string>& args, Options& o) {
  if (args.size() < 2) return Parse::Syntax;
  o.operation = text::AsciiLower(args[0]);
  if (o.operation != "query" && o.operation != "add" && o.operation != "delete") return Parse::Syntax;
  const std::string& key = args[1];
  std::size_t cut = key.find('\\');
  auto root = platform::parseRootKey(key.substr(0, cut));
  if (!root) return Parse::BadKey;
  o.root = *root;
  // A key without a backslash addresses the root itself: the path is empty and keyShown is just
  // the long root name.
  o.path = cut == std::string::npos ? std::string() : key.substr(cut + 1);
  o.keyShown = platform::rootKeyName(*root);
  auto shown = platform::normaliseKey(RootKey::LocalMachine, o.path).path;  // tidy without the .Default fold
  if (!shown.empty()) o.keyShown += "\\" + shown;
  bool typeSeen = false, dataSeen = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::string a = text::AsciiLower(args[i]);
    if (a.size() > 1 && a[0] == '-') a[0] = '/';
    auto next = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "/v") {
      std::string name;
      if (o.value || o.allValues || !next(name)) return Parse::Syntax;
      o.value = name;
    } else if (a == "/ve") {
      if (o.value || o.allValues) return Parse::Syntax;
      o.value = std::string();
    } else if (a == "/va" && o.operation == "delete") {
      if (o.value || o.allValues) return Parse::Syntax;
      o.allValues = true;
    } else if (a == "/d" && o.operation == "add") {
      if (dataSeen || !next(o.data)) return Parse::Syntax;
      dataSeen = true;
    } else if (a == "/t" && o.operation == "add") {
      std::string type;
      if (typeSeen || !next(type) || text::AsciiLower(type) != "reg_sz") return Parse::Syntax;
      typeSeen = true;
    } else if (a == "/f" && o.operation != "query") {
      o.force = true;
    } else {
      return Parse::Syntax;
    }
  }
  return Parse::Ok;
}

// A yes/no question answered on standard input; anything but yes is no.
bool confirm(const std::string& question, std::istream& in, std::ostream& out) {
  out << question << " (Yes/No)? " << std::flush;
  std::string answer;
  // End of input counts as no, so a command without /f run with closed input is cancelled and
  // leaves the store unchanged.
  if (!std::getline(in, answer)) return false;
  answer = text::AsciiLower(answer);
  return answer == "y" || answer == "yes";
}

void printValue(std::ostream& out, const std::string& name, const std::string& data) {
  out << "    " << (name.empty() ? std::string("(Default)") : name) << "    REG_SZ    " << data << "\n";
}

int query(const Options& o, std::ostream& out, std::ostream& err) {
  auto& store = platform::settingsStore();
  if (!store.keyExists(o.root, o.path)) {
    err << kRegNotFound << "\n";
    return 1;
  }
  if (o.value) {
    auto data = store.readValue(o.root, o.path, *o.value);
    if (!data) {
      err << kRegNotFound << "\n";
      return 1;
    }
    // Shown under the name as stored, whatever case the command used.
    std::string name = *o.value;
    // Names are compared case-insensitively, and the last stored match wins. With /ve the empty
    // name stays empty and prints as (Default).
    for (const auto& stored : store.valueNames(o.root, o.path))
      if (text::AsciiLower(stored) == text::AsciiLower(name)) name = stored;
    out << "\n" << o.keyShown << "\n";
    printValue(out, name, *data);
    out << "\n";
    return 0;
  }
  // The listing prints every value line, then a blank line, then each subkey as a full path under
  // keyShown. A value that cannot be read is shown with empty data.
  out << "\n" << o.keyShown << "\n";
  for (const auto& name : store.valueNames(o.root, o.path))
    printValue(out, name, store.readValue(o.root, o.path, name).value_or(std::string()));
  out << "\n";
  for (const auto& sub : store.subkeyNames(o.root, o.path)) out << o.keyShown << "\\" << sub << "\n";
  return 0;
}

int add(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  auto& store = platform::settingsStore();
  // Without /v or /ve only the key is created, and no /d data is written.
  if (!o.value) {
    if (!store.createKey(o.root, o.path)) {
      err << "ERROR: Access is denied.\n";
      return 1;
    }
    out << kDone << "\n";
    return 0;
  }
  // The question is asked only when the value already exists and /f is absent. Declining still
  // returns 0.
  if (!o.force && store.readValue(o.root, o.path, *o.value) &&
      !confirm("Value " + (o.value->empty() ? std::string("(Default)") : *o.value) + " exists, overwrite", in, out)) {
    out << "The operation was cancelled.\n";
    return 0;
  }
  if (!store.writeValue(o.root, o.path, *o.value, o.data)) {
    err << "ERROR: Access is denied.\n";
    return 1;
  }
  out << kDone << "\n";
  return 0;
}

int remove(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  auto& store = platform::settingsStore();
  // /va and key deletion need only the key to exist, while /v and /ve also need the named value. A
  // missing one fails before any question is asked.
  if (!store.keyExists(o.root, o.path) || (o.value && !store.readValue(o.root, o.path, *o.value))) {
    err << kRegNotFound << "\n";
    return 1;
  }
  std::string question = o.value
                             ? "Delete the registry value " + (o.value->empty() ? std::string("(Default)") : *o.value)
                         : o.allValues ? "Delete all values under the registry key " + o.keyShown
                                       : "Permanently delete the registry key " + o.keyShown;
  if (!o.force && !confirm(question, in, out)) {
    out << "The operation was cancelled.\n";
    return 0;
  }
  bool ok = true;
  if (o.value) {
    ok = store.deleteValue(o.root, o.path, *o.value);
  } else if (o.allValues) {
    // ok comes after the call so that every value is tried even after one deletion fails. Any
    // failure still gives the access-denied error.
    for (const auto& name : store.valueNames(o.root, o.path)) ok = store.deleteValue(o.root, o.path, name) && ok;
  } else {
    ok = store.deleteKey(o.root, o.path);
  }
  if (!ok) {
    err << "ERROR: Access is denied.\n";
    return 1;
  }
  out << kDone << "\n";
  return 0;
}

}  // namespace

int runRegCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                  const std::string& manualPage) {
  // Help is recognised only as the sole argument; anywhere else these words go through parse like
  // any other argument.
  if (args.size() == 1 && (args[0] == "/?" || args[0] == "-?" || args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    if (!manualPage.empty()) out << "\nThe manual page: man -l '" << manualPage << "'\n";
    return 0;
  }
  Options o;
  switch (parse(args, o)) {
    case Parse::Syntax:
      err << kInvalidSyntax << "\n";
      return 1;
    case Parse::BadKey:
      err << "ERROR: Invalid key name.\nType \"logven-reg /?\" for usage.\n";
      return 1;
    case Parse::Ok:
      break;
  }
  if (o.operation == "query") return query(o, out, err);
  if (o.operation == "add") return add(o, in, out, err);
  // parse accepts only the three operation names, so reaching here means delete.
  return remove(o, in, out, err);
}

}  // namespace logven::tools
