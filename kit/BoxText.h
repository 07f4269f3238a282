#pragma once
// Text rules of the message boxes.
#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace logven::kit {

// The memo's text: a carriage return before every line feed; a carriage return already there stays.
QString MemoText(const QString& message);

// Size of the message drawn as lines broken at each line feed: the widest line and the number of
// lines times the line height. An empty message is measured as one blank.
QSize MeasureMessage(const QString& message, const QFontMetrics& metrics, int LineHeight);

// Length of a text in Shift-JIS bytes: one byte for ASCII and half-width katakana, two for every
// other character.
int ShiftJisLength(const QString& text);

// The product line of the about box: the name alone when it is longer than 20 bytes, else
// "ProductName " before it.
QString AboutProductLine(const QString& productName);
// "Version " followed by the version.
QString AboutVersionLine(const QString& version);
// The title (or the application's title when empty, given as fallback) and " バージョン情報".
QString AboutCaption(const QString& title, const QString& appTitle);
// The release line: the wording with "%1" replaced by the release date; without a date the "%1"
// and the blanks after it are left out, so no gap stands where the date would be.
QString AboutReleaseLine(const QString& wording, const QString& copyright);

}  // namespace logven::kit
