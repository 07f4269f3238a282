#include "platform/SystemFolders.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "identity/ProgramIdentity.h"

namespace logven::platform {

std::string executablePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string executableFolder() {
  std::string path = executablePath();
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // "/usr/bin/app" gives "/usr/bin", but "/app" gives "/" so the root keeps its slash.
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string currentFolder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

bool setCurrentFolder(const std::string& path) {
  // An empty path is refused before chdir is called.
  return !path.empty() && ::chdir(path.c_str()) == 0;
}

std::string windowsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() + "/" +
         ProgramIdentity::kVendor;
}

std::string driveRoot() {
  return (QDir::homePath() + "/").toStdString();
}

}  // namespace logven::platform
