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
  // The folder up to and with its last separator. The start always gives a full path; a bare name
  // (only logven-cli's fallback to argv[0]) gives the root folder, as the trailing-separator rule does
  // for an empty folder.
  id.appDir_ = slash == std::string::npos ? std::string("/") : executablePath.substr(0, slash + 1);
  id.exePath_ = executablePath;
  id.uninstallerName_ = MakeUninstallerName(id.uninstallerNo_);
  return id;
}

std::string ProgramIdentity::vendorKey() const {
  return "Software\\" + kVendorName;
}

std::string ProgramIdentity::settingsKey() const {
  return vendorKey() + "\\" + kAppId;
}

std::string ProgramIdentity::uninstallKey() const {
  return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kAppId;
}

std::string ProgramIdentity::handOverKey() const {
  return "Software\\Unin_" + kVendorName;
}

std::string ProgramIdentity::resultFilePath() const {
  return engine::ResultFilePath(appDir_);
}

}  // namespace logven
