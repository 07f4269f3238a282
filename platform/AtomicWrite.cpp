#include "platform/AtomicWrite.h"

#include <QSaveFile>

namespace logven::platform {

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray data = QByteArray::fromStdString(bytes);
  if (file.write(data) != data.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace logven::platform
