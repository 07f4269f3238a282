#include "platform/ShellFolders.h"

#include <QStandardPaths>

#include "platform/ServiceSlot.h"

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

ServiceSlot<ShellFolders>& slot() {
  static ServiceSlot<ShellFolders> s([]() -> std::unique_ptr<ShellFolders> { return std::make_unique<XdgShellFolders>(); });
  return s;
}

}  // namespace

ShellFolders& shellFolders() { return slot().get(); }

void setShellFolders(std::unique_ptr<ShellFolders> folders) { slot().set(std::move(folders)); }

}  // namespace logven::platform
