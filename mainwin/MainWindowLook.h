#pragma once
// Fonts and colours of the main window. The designed face "ＭＳ Ｐゴシック" is not found on this host;
// the Japanese gothic faces installed here stand in for it, in this order.
#include <QColor>
#include <QFont>

class QWidget;

namespace logven::mainwin {

QStringList JapaneseFamilies();
// The window font: 16 pixels high.
QFont WindowFont();
// The lists' font while the large font is off: the window's face at 9 points.
QFont SmallListFont();
// The marks "A"/"O" and ","/";" in their 9 x 16 labels.
QFont MarkFont();
// Boxes too narrow for the window font (the layout box): 12 pixels high.
QFont CompactFont();
// The start-up cover: bold, 33 pixels high.
QFont CoverFont();

inline constexpr int kLabelHeight = 20;

// Background and text colour of a label or panel.
void SetLabelColors(QWidget* widget, const QColor& background, const QColor& text);

}  // namespace logven::mainwin
