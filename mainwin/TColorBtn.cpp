/*
 * Paints the whole button itself in paintEvent; the setters only store a colour and ask for a
 * repaint. An invalid face colour falls back to the parent's window colour, or to the button
 * palette colour when there is no parent. The light edge sits at the top and left and the dark
 * edge at the bottom and right; they swap while the button is pressed.
 */
#include "mainwin/TColorBtn.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace logven {

TColorBtn::TColorBtn(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  resize(75, 25);
}

void TColorBtn::setFaceColor(const QColor& c) {
  face_ = c;
  update();
}

void TColorBtn::setCaptionColor(const QColor& c) {
  caption_ = c;
  update();
}

QSize TColorBtn::sizeHint() const {
  return {75, 25};
}

void TColorBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool down = isDown();
  QColor face = face_.isValid() ? face_
                                : (parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                  : palette().color(QPalette::Button));
  // A pressed face is 1.25 times darker. A disabled face is then lightened by 5 per cent, so a
  // disabled pressed face gets both changes.
  if (down) face = face.darker(125);
  if (!isEnabled()) face = face.lighter(105);
  const QRect r = rect();
  p.fillRect(r, face);
  // A raised edge, sunken while pressed.
  const QColor light = down ? face.darker(160) : face.lighter(160);
  const QColor dark = down ? face.lighter(160) : face.darker(170);
  p.setPen(light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(dark);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());

  QColor ink = caption_.isValid() ? caption_ : palette().color(QPalette::WindowText);
  if (!isEnabled()) ink = palette().color(QPalette::Disabled, QPalette::WindowText);
  p.setPen(ink);
  p.setFont(font());
  // The text box is inset one pixel to keep off the edge lines. While pressed, it moves one pixel
  // right and down.
  const QRect textRect = r.adjusted(1, 1, -1, -1).translated(down ? 1 : 0, down ? 1 : 0);
  p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
  if (hasFocus()) {
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    // The focus frame sits three pixels inside the edges, so it never covers the edge lines.
    opt.rect = r.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
  }
}

}  // namespace logven
