/*
 * Stateless text helpers for the boxes: memo line ends, measuring a message against a font, a
 * Shift-JIS byte count, and the about box's caption and lines built from given parts and fixed
 * wording.
 */
#include "kit/BoxText.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace logven::kit {

QString MemoText(const QString& message) {
  QString out;
  // Each line feed adds exactly one character, so this is the final length.
  out.reserve(message.size() + message.count(QLatin1Char('\n')));
  for (const QChar c : message) {
    // Example: "a\nb" becomes "a\r\nb", and an existing "\r\n" becomes "\r\r\n".
    if (c == QLatin1Char('\n')) out += QLatin1Char('\r');
    out += c;
  }
  return out;
}

QSize MeasureMessage(const QString& message, const QFontMetrics& metrics, int LineHeight) {
  // An empty message measures as one line with the width of a blank, so the box never gets zero
  // height.
  const QString text = message.isEmpty() ? QStringLiteral(" ") : message;
  const QStringList lines = text.split(QLatin1Char('\n'));
  int widest = 0;
  for (QString line : lines) {
    // Carriage returns are dropped so that MemoText output measures the same as the plain message.
    line.remove(QLatin1Char('\r'));
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  // Example: three lines at a 15-pixel line height give a height of 45.
  return QSize(widest, static_cast<int>(lines.size()) * LineHeight);
}

int ShiftJisLength(const QString& text) {
  int n = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (c.isLowSurrogate()) continue;  // a pair is one character, counted at its high half
    // Example: "A" followed by a full-width katakana counts 1 + 2 = 3, and a surrogate pair counts
    // 2.
    n += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
  }
  return n;
}

QString AboutProductLine(const QString& productName) {
  if (ShiftJisLength(productName) > 20) return productName;
  return QStringLiteral("ProductName ") + productName;
}

QString AboutVersionLine(const QString& version) {
  return QStringLiteral("Version ") + version;
}

QString AboutCaption(const QString& title, const QString& appTitle) {
  return (title.isEmpty() ? appTitle : title) + QStringLiteral(" バージョン情報");
}

QString AboutReleaseLine(const QString& wording, const QString& copyright) {
  QString out = wording;
  if (copyright.isEmpty()) {
    // No date: the place for it goes with the blanks after it, so no gap is left.
    static const QRegularExpression placeAndBlanks(QStringLiteral("%1 *"));
    out.remove(placeAndBlanks);
    return out.trimmed();
  }
  out.replace(QStringLiteral("%1"), copyright);
  return out;
}

}  // namespace logven::kit
