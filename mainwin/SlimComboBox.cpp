/*
 * Paints the combo box by hand: a bordered box in the base color, the current text on a highlight
 * while focused, and a small filled triangle in the room at the right.
 */
#include "mainwin/SlimComboBox.h"

#include <QPainter>
#include <QPainterPath>

namespace logven::mainwin {

void SlimComboBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  // Disabled boxes take the disabled group's base and text colors.
  p.fillRect(r, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  // The text stops kArrowRoom pixels short of the right edge, leaving that room to the arrow.
  QRect textRect = r.adjusted(3, 1, -kArrowRoom, -1);
  if (hasFocus()) {
    p.fillRect(textRect.adjusted(-1, 1, 0, -1), palette().color(QPalette::Highlight));
    p.setPen(palette().color(QPalette::HighlightedText));
  } else {
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  }
  p.setFont(font());
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, currentText());
  // The arrow: a small filled triangle.
  const int cx = r.right() - kArrowRoom / 2 - 1;
  const int cy = r.center().y() + 1;
  QPainterPath arrow;
  // The corners at cx - 3 and cx + 4 and the half-pixel apex keep the triangle symmetric about cx
  // + 0.5, a pixel below the box's center.
  arrow.moveTo(cx - 3, cy - 2);
  arrow.lineTo(cx + 4, cy - 2);
  arrow.lineTo(cx + 0.5, cy + 2);
  arrow.closeSubpath();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(arrow, palette().color(QPalette::WindowText));
}

}  // namespace logven::mainwin
