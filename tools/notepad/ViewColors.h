#pragma once
// The colours the text display and the editor share.
#include <QColor>

namespace logven::notepad {

inline QColor keywordBackground() {
  return QColor(0xFF, 0xE0, 0x4D);
}
inline QColor markForeground() {
  return QColor(0xC0, 0x00, 0x00);
}
inline QColor markBackground() {
  return QColor(0xFF, 0xDD, 0xDD);
}
inline QColor controlForeground() {
  return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor controlBackground() {
  return QColor(0x70, 0x70, 0x90);
}

}  // namespace logven::notepad
