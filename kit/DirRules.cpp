#include "kit/DirRules.h"

#include <QCollator>
#include <algorithm>

#include "engine/ShiftJis.h"
#include "platform/PathText.h"
#include "platform/YeNADDCUT.h"

namespace logven::kit {

std::string FoldName(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (engine::IsLeadByte(b)) {
      ++i;  // the second byte is never changed
    } else if (b >= 'A' && b <= 'Z') {
      out[i] = static_cast<char>(b - 'A' + 'a');
    }
  }
  return out;
}

std::vector<std::string> SplitPathLevels(std::string_view path, char separator) {
  std::vector<std::string> levels;
  std::string accumulator;
  std::string_view rest = path;
  while (true) {
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos) break;
    if (separator == '\\' && at > 0 && engine::IsLeadByte(static_cast<unsigned char>(rest[at - 1]))) {
      std::size_t leads = 0;
      while (leads < at && engine::IsLeadByte(static_cast<unsigned char>(rest[at - 1 - leads]))) ++leads;
      if (leads % 2 == 1) {  // the 0x5C closes a double-byte character
        accumulator.append(rest.substr(0, at + 1));
        rest.remove_prefix(at + 1);
        continue;
      }
    }
    std::string item = accumulator;
    item.append(rest.substr(0, levels.empty() ? at + 1 : at));
    levels.push_back(std::move(item));
    rest.remove_prefix(at + 1);
    accumulator.clear();
  }
  accumulator.append(rest);
  if (!accumulator.empty()) levels.push_back(std::move(accumulator));
  return levels;
}

QString PathOfFolderItem(const QStringList& items, int selected, int currentIndex, QChar separator) {
  if (items.isEmpty() || selected < 0 || selected >= items.size()) return QString();
  const int k = std::min(selected, currentIndex);
  QString path = items.front();
  for (int i = 1; i <= k && i < items.size(); ++i) path += items[i] + separator;
  if (selected > currentIndex) path += items[selected] + separator;
  return path;
}

bool KeyOpensFolderItem(int key, int item, int currentIndex) {
  const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  return opens && item >= 0 && item != currentIndex;
}

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString tail = slash > 0 ? path.mid(slash) : QString();
  const int tailWidth = metrics.horizontalAdvance(tail);
  if (tail.isEmpty() || tailWidth > width * 2 / 3) return metrics.elidedText(path, Qt::ElideMiddle, width);
  return metrics.elidedText(path.left(slash), Qt::ElideRight, width - tailWidth) + tail;
}

void SortWithoutCase(QStringList& names) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Each name sorts where it reads (a Shift-JIS name among the others, not after them all).
  std::vector<std::pair<QString, QString>> keyed;
  for (const QString& n : names) keyed.emplace_back(platform::readablePathText(n), n);
  std::sort(keyed.begin(), keyed.end(), [&collator](const auto& a, const auto& b) {
    const int c = collator.compare(a.first, b.first);
    return c != 0 ? c < 0 : a.second < b.second;  // names that differ only in case keep a fixed order
  });
  names.clear();
  for (auto& k : keyed) names << std::move(k.second);
}

QStringList FilePatterns(const QString& mask) {
  QStringList out;
  for (const QString& p : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    out << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
  }
  return out;
}

}  // namespace logven::kit
