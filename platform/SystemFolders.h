#pragma once
// Folders and paths of the running program on this host. Paths are native (UTF-8) and come without
// a trailing "/" unless they are the root itself.
#include <string>

namespace logven::platform {

// Full path of the running executable (symbolic links resolved).
std::string executablePath();
// Its folder.
std::string executableFolder();

// The process's current folder; setCurrentFolder gives false when it cannot be entered.
std::string currentFolder();
bool setCurrentFolder(const std::string& path);

// The Windows folder stand-in: $XDG_DATA_HOME/VELKO RODA32 (~/.local/share/... without
// XDG_DATA_HOME). Not created here: only the uninstall puts something there (its copy).
std::string windowsFolder();

// The "drive root" of a default install folder: the home folder with one trailing "/".
std::string driveRoot();

}  // namespace logven::platform
