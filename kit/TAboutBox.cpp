/*
 * Builds the about box with fixed geometry: a sunken panel holding the icon and the text labels,
 * and one "Ｏ Ｋ" button that ends the box with 1. TAboutBoxDlg fills the labels after construction.
 * The background is applied again on every paint so it follows the application palette.
 */
#include "kit/TAboutBox.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "kit/KitInternal.h"
#include "kit/KitLook.h"

namespace logven::kit {

TAboutBox::TAboutBox() : QDialog(nullptr, detail::kFixedBoxFlags) {
  setObjectName("TAboutBox");
  setFont(KitFont(13));
  // Fixed, so the text filled in later never changes the outer size used for placement.
  setFixedSize(413, 299);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(11, 11, 389, 223);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // lowered outside, raised inside
  Panel1->setLineWidth(2);
  Panel1->setToolTip(QStringLiteral("バージョン情報"));

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(11, 11, 94, 86);
  ProgramIcon->setAlignment(Qt::AlignCenter);
  ProgramIcon->setToolTip(QStringLiteral("アイコン"));

  // Positions are relative to Panel1, not to the form.
  auto label = [this](const char* name, int x, int y, const QString& tip) {
    auto* l = new QLabel(Panel1);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);  // the caller's texts are shown as they are, never as markup
    l->move(x, y);
    l->setToolTip(tip);
    return l;
  };
  ProductName = label("ProductName", 122, 30, QStringLiteral("よろしくね☆"));
  Version = label("Version", 122, 63, QStringLiteral("バージョン番号"));
  Copyright = label("Copyright", 11, 111, QStringLiteral("制作者"));
  Comments = label("Comments", 11, 144, QString());
  // Given text before adjustSize so it has a size at its position. Comment0 to Comment2 start to
  // its right, 24 pixels apart.
  Comments->setText(QStringLiteral("Comments"));
  Comments->setWordWrap(true);
  Comments->adjustSize();
  Comment0 = label("Comment0", 88, 144, QString());
  Comment1 = label("Comment1", 88, 168, QString());
  Comment2 = label("Comment2", 88, 192, QString());

  Button1 = new QPushButton(QStringLiteral("Ｏ Ｋ"), this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(154, 246, 106, 38);
  Button1->setDefault(true);
  Button1->setToolTip(QStringLiteral("バージョン情報の終了"));
  // Only this button gives 1; the window's close button goes through QDialog's reject and gives 0.
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });

  ApplyKitBackground(this);
}

void TAboutBox::paintEvent(QPaintEvent* e) {
  // ApplyKitBackground replaces the palette only when the colour has changed, so repainting does
  // not keep resetting it.
  ApplyKitBackground(this);
  QDialog::paintEvent(e);
}

void TAboutBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {  // the box has no cancel button
    e->accept();
    return;
  }
  // Any other key, Enter included, keeps QDialog's handling.
  QDialog::keyPressEvent(e);
}

}  // namespace logven::kit
