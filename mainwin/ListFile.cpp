#include "mainwin/ListFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include "engine/LogLines.h"

namespace logven::mainwin {

std::vector<std::string> ParseListText(const std::string& bytes) {
  const engine::Lines lines = engine::CutLines(bytes);
  return {lines.begin(), lines.end()};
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
