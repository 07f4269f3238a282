#include "platform/ShellFolders.h"

#include <QStandardPaths>

namespace logven::platform {
namespace {

class XdgShellFolders : public ShellFolders {
 public:
  std::string programs() override {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications").toStdString();
  }
  std::string desktop() override {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
  }
  std::string startup() override {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart").toStdString();
  }
  std::string startupGroupName() override { return kStartupGroupName; }
};

std::unique_ptr<ShellFolders>& current() {
  static std::unique_ptr<ShellFolders> f;
  return f;
}

}  // namespace

ShellFolders& shellFolders() {
  auto& f = current();
  if (!f) f = std::make_unique<XdgShellFolders>();
  return *f;
}

void setShellFolders(std::unique_ptr<ShellFolders> folders) { current() = std::move(folders); }

}  // namespace logven::platform
