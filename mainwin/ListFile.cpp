#include "mainwin/ListFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

namespace logven::mainwin {

std::vector<std::string> ParseListText(const std::string& bytes) {
  std::vector<std::string> entries;
  const std::size_t end = std::min(bytes.find('\0'), bytes.size());
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < end) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      entries.emplace_back(bytes, start, i - start);
      i += (c == '\r' && i + 1 < end && bytes[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < end) entries.emplace_back(bytes, start, end - start);
  return entries;
}

std::string FormatListText(const std::vector<std::string>& entries) {
  std::string out;
  for (const auto& e : entries) {
    out += e;
    out += "\r\n";
  }
  return out;
}

bool ReadListFile(const std::string& path, std::vector<std::string>& entries) {
  entries.clear();
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  entries = ParseListText(bytes.toStdString());
  return true;
}

bool WriteListFile(const std::string& path, const std::vector<std::string>& entries) {
  QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const std::string text = FormatListText(entries);
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace logven::mainwin
