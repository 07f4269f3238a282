#include "platform/EmptyFolders.h"

#include <unistd.h>

#include <QDir>

namespace logven::platform {

std::string parentFolder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

void removeEmptyFolders(const std::string& folder, const std::string& top) {
  const std::string stop = QDir::cleanPath(QString::fromStdString(top)).toStdString() + "/";
  std::string current = QDir::cleanPath(QString::fromStdString(folder)).toStdString();
  // rmdir removes only an empty folder, so nothing the user keeps there can go.
  while (current.size() > stop.size() && current.compare(0, stop.size(), stop) == 0 && ::rmdir(current.c_str()) == 0)
    current = parentFolder(current);
}

}  // namespace logven::platform
