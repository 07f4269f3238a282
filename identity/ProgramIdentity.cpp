#include "identity/ProgramIdentity.h"

#include "engine/ResultFile.h"

namespace logven {

std::string MakeUninstallerName(int uninstallerNo) {
  std::string digits = "000" + std::to_string(uninstallerNo);
  return "unin_velko" + digits.substr(digits.size() - 3);
}

ProgramIdentity ProgramIdentity::forExecutable(const std::string& executablePath) {
  ProgramIdentity id;
  const std::size_t slash = executablePath.rfind('/');
  // The folder up to and with its last separator; a bare name lies in the current folder.
  id.appDir_ = slash == std::string::npos ? std::string("/") : executablePath.substr(0, slash + 1);
  id.exePath_ = executablePath;
  id.uninstallerName_ = MakeUninstallerName(id.uninstallerNo_);
  return id;
}

std::string ProgramIdentity::vendorKey() const {
  return "Software\\" + vendor_;
}

std::string ProgramIdentity::settingsKey() const {
  return vendorKey() + "\\" + appId_;
}

std::string ProgramIdentity::uninstallKey() const {
  return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appId_;
}

std::string ProgramIdentity::handOverKey() const {
  return "Software\\Unin_" + vendor_;
}

std::string ProgramIdentity::resultFilePath() const {
  return engine::ResultFilePath(appDir_);
}

}  // namespace logven
