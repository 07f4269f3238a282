/*
 * Builds every window font from one Japanese face list, changing only size and weight, and colours
 * labels through their palette.
 */
#include "mainwin/MainWindowLook.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace logven::mainwin {

QStringList JapaneseFamilies() {
  return {QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
          QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")};
}

static QFont JapaneseFont() {
  QFont f;
  f.setFamilies(JapaneseFamilies());
  return f;
}

QFont WindowFont() {
  QFont f = JapaneseFont();
  f.setPixelSize(16);
  return f;
}

QFont SmallListFont() {
  QFont f = JapaneseFont();
  // Set in points, unlike the others' pixel sizes.
  f.setPointSize(9);
  return f;
}

QFont MarkFont() {
  QFont f = JapaneseFont();
  f.setPixelSize(13);
  f.setBold(true);
  return f;
}

QFont CompactFont() {
  QFont f = JapaneseFont();
  f.setPixelSize(12);
  return f;
}

QFont CoverFont() {
  QFont f = JapaneseFont();
  f.setPixelSize(33);
  f.setBold(true);
  return f;
}

void SetLabelColors(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, text);
  widget->setPalette(p);
  // Without auto-fill the palette's Window colour is not painted behind the widget.
  widget->setAutoFillBackground(true);
}

}  // namespace logven::mainwin
