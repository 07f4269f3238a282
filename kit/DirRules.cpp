/*
 * Window-free rules of the folder browser, each a pure function of its arguments apart from
 * SortWithoutCase, which reorders the list it is given. The browser feeds them list rows, keys,
 * font metrics and masks and uses their results as paths, decisions, shown text and file patterns.
 */
#include "kit/DirRules.h"

#include <QCollator>
#include <algorithm>

#include "platform/PathText.h"

namespace logven::kit {

QString PathOfFolderItem(const QStringList& items, int selected, int currentIndex, QChar separator) {
  if (items.isEmpty() || selected < 0 || selected >= items.size()) return QString();
  // Example with separator '/': items {"/", "a", "b", "sub"} and currentIndex 2. Selected 3 gives
  // k = 2 and "/a/b/sub/"; selected 1 gives "/a/".
  const int k = std::min(selected, currentIndex);
  QString path = items.front();
  for (int i = 1; i <= k && i < items.size(); ++i) path += items[i] + separator;
  if (selected > currentIndex) path += items[selected] + separator;
  return path;
}

bool KeyOpensFolderItem(int key, int item, int currentIndex) {
  const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // An item of -1 (no current row) never opens.
  return opens && item >= 0 && item != currentIndex;
}

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // A slash at index 0 or none at all gives no tail, so such a path is cut in the middle.
  const QString tail = slash > 0 ? path.mid(slash) : QString();
  const int tailWidth = metrics.horizontalAdvance(tail);
  if (tail.isEmpty() || tailWidth > width * 2 / 3) return metrics.elidedText(path, Qt::ElideMiddle, width);
  // Example: width 300 and a 60-pixel tail: the front is cut to fit 240 pixels and the tail is
  // appended whole.
  return metrics.elidedText(path.left(slash), Qt::ElideRight, width - tailWidth) + tail;
}

void SortWithoutCase(QStringList& names) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Each name sorts where it reads (a Shift-JIS name among the others, not after them all).
  std::vector<std::pair<QString, QString>> keyed;
  // Each pair is the readable key, used for comparing, with the original name, which is kept for
  // the result.
  for (const QString& n : names) keyed.emplace_back(platform::readablePathText(n), n);
  std::sort(keyed.begin(), keyed.end(), [&collator](const auto& a, const auto& b) {
    const int c = collator.compare(a.first, b.first);
    // The plain comparison keeps the order strict and repeatable for names that collate equal.
    return c != 0 ? c < 0 : a.second < b.second;  // names that differ only in case keep a fixed order
  });
  names.clear();
  for (auto& k : keyed) names << std::move(k.second);
}

QStringList FilePatterns(const QString& mask) {
  QStringList out;
  for (const QString& p : mask.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // Example: "*.*;*.txt" gives "*" and "*.txt", and empty parts such as those from ";;" are
    // dropped.
    out << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
  }
  return out;
}

}  // namespace logven::kit
