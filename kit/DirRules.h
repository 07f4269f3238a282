#pragma once
// Rules of the folder browser that need no window: name folding, the split of a path into its
// levels and the path that a clicked folder-list item stands for.
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace logven::kit {

// ASCII capitals lower-cased; a Shift-JIS lead byte keeps the byte after it unchanged (0x41..0x5A
// are valid second bytes).
std::string FoldName(std::string_view text);

// The levels of a path from the root down: the first level keeps its separator ("c:\", "/"), the
// others do not. With the separator "\" a 0x5C that is the second byte of a double-byte character
// (an odd run of lead-range bytes directly before it) is part of the name, not a separator. A last
// part without a separator after it is one more level.
std::vector<std::string> SplitPathLevels(std::string_view path, char separator);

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
