#include "mainwin/DialogFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/PathText.h"

namespace logven::mainwin {

DialogFolder::DialogFolder() = default;

DialogFolder::~DialogFolder() {
  DropLink();  // the link alone goes, by its own bytes, before its temporary folder
}

void DialogFolder::DropLink() {
  if (!link_.empty()) ::unlink(link_.c_str());
  link_.clear();
  folder_.clear();
}

QString DialogFolder::Open(const std::string& folder) {
  DropLink();
  if (platform::isUtf8(folder)) return QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size()));
  if (!links_) links_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/logven-XXXXXX"));
  // The link bears the folder's name as the user reads it, so that the dialog shows that name.
  const std::size_t slash = folder.find_last_of('/');
  const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
  QString shownName = platform::readablePath(name);
  if (shownName.isEmpty()) shownName = QStringLiteral("folder");
  const std::string link = QFile::encodeName(links_->path()).toStdString() + "/" + shownName.toUtf8().toStdString();
  if (!links_->isValid() || ::symlink(folder.c_str(), link.c_str()) != 0) {
    // No link: the nearest folder above whose path the dialog can take.
    std::string above = folder;
    while (!platform::isUtf8(above)) {
      const std::size_t at = above.find_last_of('/');
      above.erase(at == std::string::npos ? 0 : at);
    }
    return QString::fromUtf8(above.empty() ? "/" : above.c_str());
  }
  folder_ = folder;
  link_ = link;
  return QString::fromUtf8(link.data(), static_cast<qsizetype>(link.size()));
}

std::string DialogFolder::PathOf(const QString& shown) const {
  const std::string bytes = QFile::encodeName(shown).toStdString();
  const auto within = [&bytes](const std::string& folder) {
    return bytes.compare(0, folder.size(), folder) == 0 &&
           (bytes.size() == folder.size() || bytes[folder.size()] == '/');
  };
  if (link_.empty()) return bytes;
  if (within(link_)) return folder_ + bytes.substr(link_.size());
  // The private folder that holds the link stands for nothing of the user's: the folder handed over.
  if (within(QFile::encodeName(links_->path()).toStdString())) return folder_;
  return bytes;
}

}  // namespace logven::mainwin
