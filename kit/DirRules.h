#pragma once
// Rules of the folder browser that need no window: the path that a clicked folder-list item stands
// for, keys, elision, order and file patterns. The levels of a path are the text library's
// (shiftjis/FolderPath.h).
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace logven::kit {

// The path a folder-list item stands for: item 0, then items 1..k each with a separator, where
// k = min(selected, currentIndex); a subfolder (selected > currentIndex) is appended with a
// separator too.
QString PathOfFolderItem(const QStringList& items, int selected, int currentIndex, QChar separator);

// Whether a key pressed in the folder list opens the item it is on (`item`, the list's current row)
// as a click would: Enter or Space on any item but the open folder's own (`currentIndex`). Enter on
// the open folder goes on to the default button "設定".
bool KeyOpensFolderItem(int key, int item, int currentIndex);

// A path in at most `width` pixels: whole when it fits; else cut with "…" in its middle, keeping its
// start and the last folder's own name whole (when that name takes no more than two thirds of the
// width; a longer one is cut in the middle of the whole path).
QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

// Sorted without regard to case, in the locale's order; names in the lossless text form of
// platform/PathText.h sort as they read.
void SortWithoutCase(QStringList& names);

// The file patterns of a mask such as "*.*;*.txt"; "*.*" matches every file name, as it does on
// Windows (names without a dot included).
QStringList FilePatterns(const QString& mask);

}  // namespace logven::kit
