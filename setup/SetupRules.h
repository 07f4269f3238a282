#pragma once
// The installer's values and rules that need no window: titles, file names, the default folder,
// the arrangement of the group list and the rule that keeps or replaces the uninstaller copy.
// Texts are UTF-8.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Launcher.h"

namespace logven::setup {

// "ログベン V1．1": the title, " V", the version's tens, a full-width point, its units.
std::string VersionTitle(const std::string& appTitle, int appVersion);
// "VELKO ログベン V1.1": the name of the uninstall entry, with an ASCII point.
std::string UninstallTitle(const std::string& appTitle, int appVersion);
// "UNINSTALL_VELKO000": the caption of a self-removal copy that found no hand-over.
std::string FallbackTitle(int uninstallerNo);

// The program files in their fixed order: the executable, ".TXT", ".HLP", ".GID". Executables
// carry no suffix on this host, so the first is the AppId itself.
std::vector<std::string> ProgramFileNames(const std::string& appId);
// The files that travel with the executable and are installed and removed with it: the helper
// programs, the command-line tool and the manual pages of the two command-line programs.
std::vector<std::string> HelperFileNames();

// The folder offered at start: the stored "EXEPATH" when it is not empty, else the drive root
// (with its separator) + "VuVIRU32/" + AppId.
std::string DefaultFolder(const std::string& driveRoot, const std::string& appId, const std::string& storedExePath);

// The folder field's text with a leading "~" (alone or before "/") standing for the home folder,
// as in a shell; any other text is returned as it is.
std::string ExpandHomeFolder(const std::string& text, const std::string& home);

// The folder the folder field stands for, as bytes. The field shows a folder readably, name by name
// (platform::readablePath), so a name that is not UTF-8 is not its own bytes there: each leading
// name of the field that still reads as the shown folder's name at its place stands for that name's
// bytes; from the first name that differs (typed by the user) on, the field's text is taken as UTF-8.
std::string FieldFolderBytes(const QString& fieldText, const std::string& shownFolder);

// The group field after the list arrives: the reply names sorted without regard to letter case,
// "VELKO SOFT" moved last, "VELKO RODA32" last of all (exactly once), and the selection on the
// stored group when the list holds it (any letter case), else on "VELKO RODA32".
struct GroupChoice {
  std::vector<std::string> entries;
  int selected = -1;
};
GroupChoice ArrangeGroupList(std::vector<std::string> names, const std::string& storedGroup);

// The installed folder that a stored "EXEPATH" names, with one trailing separator; "" when the value
// is not an absolute path (a stored value that names no folder is no install).
std::string InstalledFolder(const std::string& storedExePath);

// The start of the copy: the copy with the one argument "/DeleteFile", in the current folder.
platform::ProgramStart DeleteFileStart(const std::string& uninstallerPath);

}  // namespace logven::setup
