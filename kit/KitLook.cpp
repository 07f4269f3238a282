#include "kit/KitLook.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace logven::kit {

QFont KitFont(int pixelHeight, bool bold) {
  QFont f;
  // Fixed pitch, as the Japanese "System" font is: a full-width character takes two half-width cells.
  f.setFamilies({"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic"});
  f.setStyleHint(QFont::TypeWriter);
  f.setPixelSize(pixelHeight);
  f.setBold(bold);
  return f;
}

QColor KitBackgroundColor(const QColor& windowText, const QColor& window, const QColor& buttonFace) {
  const bool black = windowText.red() == 0 && windowText.green() == 0 && windowText.blue() == 0;
  return black ? buttonFace : window;
}

QColor KitBackgroundColor(const QPalette& palette) {
  return KitBackgroundColor(palette.color(QPalette::Active, QPalette::Text),
                            palette.color(QPalette::Active, QPalette::Base),
                            palette.color(QPalette::Active, QPalette::Button));
}

namespace {

// A disc in a white ring on a corner colour, drawn without smoothing so that no blended pixel sits
// between the corner colour and the ring (the corner colour must stay exact to be see-through).
QImage DiscPicture(const QColor& corner, const QColor& disc) {
  QImage img(32, 32, QImage::Format_RGB32);
  img.fill(corner);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRect(0, 0, 32, 32));
  p.setBrush(disc);
  p.drawEllipse(QRect(3, 3, 26, 26));
  return img;
}

}  // namespace

QImage InfoIcon() {
  QImage img = DiscPicture(kInfoIconTransparent, QColor(0, 0, 128));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRect(14, 7, 4, 4));    // the dot
  p.drawRect(QRect(14, 13, 4, 12));  // the stem
  p.drawRect(QRect(12, 13, 2, 2));   // the serif on the left
  p.drawRect(QRect(12, 23, 8, 2));   // the foot
  return img;
}

QImage QuestionIcon() {
  QImage img = DiscPicture(kQuestionIconTransparent, QColor(192, 0, 0));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The hook of the "?" as blocks: top bar, right side, slant, stem, dot.
  p.drawRect(QRect(12, 7, 8, 3));
  p.drawRect(QRect(10, 9, 3, 4));
  p.drawRect(QRect(19, 9, 3, 6));
  p.drawRect(QRect(16, 14, 4, 3));
  p.drawRect(QRect(14, 16, 4, 4));
  p.drawRect(QRect(14, 22, 4, 3));
  return img;
}

QImage ReplaceColor(const QImage& picture, const QColor& transparent, const QColor& fill) {
  QImage out = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb key = transparent.rgb();
  const QRgb with = fill.rgb();
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if ((line[x] & 0xFFFFFFu) == (key & 0xFFFFFFu)) line[x] = with;
    }
  }
  return out;
}

QColor ApplyKitBackground(QWidget* form) {
  const QColor c = KitBackgroundColor(QApplication::palette());
  QPalette pal = form->palette();
  if (pal.color(QPalette::Window) != c) {
    pal.setColor(QPalette::Window, c);
    form->setPalette(pal);
  }
  form->setAutoFillBackground(true);
  return c;
}

}  // namespace logven::kit
