/*
 * Builds the installer's titles, file names, default folder and group list from plain values. It
 * also maps a typed folder back to the stored bytes it was shown from, and turns a stored program
 * path into its install folder.
 */
#include "setup/SetupRules.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "identity/ProgramIdentity.h"
#include "platform/PathText.h"
#include "shiftjis/AsciiCase.h"
#include "shiftjis/FolderPath.h"

namespace logven::setup {

namespace {

std::string VersionDigits(int appVersion, const char* point) {
  // The version number carries one decimal place: 31 gives "3", the point, then "1".
  return std::to_string(appVersion / 10) + point + std::to_string(appVersion % 10);
}

// Moves the first entry matching `name` (any case) to the end; false when there is none.
bool MoveLast(std::vector<std::string>& entries, const std::string& name) {
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const std::string& e) { return text::SameIgnoringAsciiCase(e, name); });
  if (it == entries.end()) return false;
  std::string entry = *it;
  entries.erase(it);
  entries.push_back(entry);
  return true;
}

}  // namespace

std::string VersionTitle(const std::string& appTitle, int appVersion) {
  return appTitle + " V" + VersionDigits(appVersion, "．");
}

std::string UninstallTitle(const std::string& appTitle, int appVersion) {
  return "VELKO " + appTitle + " V" + VersionDigits(appVersion, ".");
}

std::string FallbackTitle(int uninstallerNo) {
  // Keeps the last three digits: 7 gives "0007" and then "007", while 1234 gives "234".
  std::string digits = "000" + std::to_string(uninstallerNo);
  return "UNINSTALL_VELKO" + digits.substr(digits.size() - 3);
}

std::vector<std::string> ProgramFileNames(const std::string& appId) {
  // Callers take the first three names as the files to copy and check, so the order matters.
  return {appId, appId + ".TXT", appId + ".HLP", appId + ".GID"};
}

std::vector<std::string> HelperFileNames() {
  return {"logven-notepad", "logven-help", "logven-reg", "logven-cli", "logven-reg.1", "logven-cli.1"};
}

std::string ExpandHomeFolder(const std::string& text, const std::string& home) {
  if (text == "~") return home;
  // Only "~" alone or a leading "~/" is expanded: "~/a" with home "/h" gives "/h/a", while "~user"
  // stays as typed.
  if (text.rfind("~/", 0) == 0) return home + text.substr(1);
  return text;
}

std::string DefaultFolder(const std::string& driveRoot, const std::string& appId, const std::string& storedExePath) {
  if (!storedExePath.empty()) return storedExePath;
  std::string root = driveRoot;
  if (root.empty() || root.back() != '/') root += '/';
  return root + "VuVIRU32/" + appId;
}

std::string FieldFolderBytes(const QString& fieldText, const std::string& shownFolder) {
  std::vector<std::string> shownNames;
  for (std::size_t start = 0;;) {
    const std::size_t slash = shownFolder.find('/', start);
    shownNames.push_back(shownFolder.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  const QStringList typed = fieldText.split(QLatin1Char('/'));
  std::string out;
  bool asShown = true;
  for (qsizetype i = 0; i < typed.size(); ++i) {
    if (i > 0) out += '/';
    const auto k = static_cast<std::size_t>(i);
    // Once a typed name differs from how the shown name reads, that name and every later one come
    // from the typed text, because the shown bytes no longer describe that part of the path.
    asShown = asShown && k < shownNames.size() && typed[i] == platform::readablePath(shownNames[k]);
    out += asShown ? shownNames[k] : typed[i].toStdString();
  }
  return out;
}

GroupChoice ArrangeGroupList(std::vector<std::string> names, const std::string& storedGroup) {
  GroupChoice choice;
  // Sorted ignoring case, and stable, so names that differ only in case keep their reply order.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
  });
  choice.entries = std::move(names);
  // The first "VELKO SOFT" goes after the others. Every spelling of the vendor group is then
  // removed, and the vendor group is added last exactly once in the identity's own spelling.
  MoveLast(choice.entries, "VELKO SOFT");
  auto& e = choice.entries;
  e.erase(std::remove_if(e.begin(), e.end(),
                         [](const std::string& n) { return text::SameIgnoringAsciiCase(n, ProgramIdentity::kVendor); }),
          e.end());
  e.push_back(ProgramIdentity::kVendor);
  // The vendor group is selected unless the stored group equals an entry, ignoring ASCII case
  // only.
  choice.selected = static_cast<int>(e.size()) - 1;
  if (!storedGroup.empty()) {
    for (size_t i = 0; i < e.size(); ++i) {
      if (text::SameIgnoringAsciiCase(e[i], storedGroup)) {
        choice.selected = static_cast<int>(i);
        break;
      }
    }
  }
  return choice;
}

std::string InstalledFolder(const std::string& storedExePath) {
  // Only an absolute stored path counts; anything else means there is no earlier install folder.
  if (storedExePath.empty() || storedExePath.front() != '/') return {};
  return text::YenAdd(storedExePath);
}

platform::ProgramStart DeleteFileStart(const std::string& uninstallerPath) {
  return {uninstallerPath, {"/DeleteFile"}, {}};
}

}  // namespace logven::setup
