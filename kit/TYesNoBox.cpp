#include "kit/TYesNoBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "kit/BoxText.h"
#include "kit/BoxWidgets.h"
#include "kit/KitInternal.h"
#include "kit/KitLook.h"

namespace logven::kit {

// Builds the yes/no question form and sizes it to each question. Build measures the text, takes a
// layout from LayoutYesNoBox and moves the memo, icon and buttons into it. The results are 6 for
// "はい", 7 for "いいえ" or Escape, and 2 for the close button.
TYesNoBox::TYesNoBox() : QDialog(nullptr, detail::kFixedBoxFlags), icon_(QuestionIcon(), kQuestionIconTransparent) {
  setObjectName("TYesNoBox");
  setFont(KitFont(13));

  Msg = MakeMeasureLabel(this);
  icon_.MakeLabels(this, Image1, Image2);

  Button1 = new QPushButton(QStringLiteral("はい"), this);
  Button1->setObjectName("Button1");
  // This is only the starting position; Build replaces it.
  Button1->setGeometry(96, 80, 89, 33);
  Button1->setFont(KitFont(13, true));
  // Enter answers "はい".
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("いいえ"), this);
  Button2->setObjectName("Button2");
  Button2->setGeometry(200, 80, 89, 33);
  Button2->setFont(KitFont(13, true));

  MemoMsg = MakeMemo(this);
  MemoMsg->move(64, 16);

  setTabOrder(Button1, Button2);
  setTabOrder(Button2, MemoMsg);

  connect(Button1, &QPushButton::clicked, this, [this] { done(6); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(7); });
  ApplyKitBackground(this);
}

YesNoLayout TYesNoBox::Build(const QString& question, QSize frame) {
  // An empty question is shown as one space, but measuring and the memo use the question
  // unchanged.
  Msg->setText(question.isEmpty() ? QStringLiteral(" ") : question);
  const QSize text = MeasureMessage(question, QFontMetrics(Msg->font()), MemoLineHeight(MemoMsg));
  memoText_ = MemoText(question);
  // The memo is emptied before it is resized and filled only after it has its new geometry.
  MemoMsg->clear();

  BoxParts parts;
  parts.frame = frame;
  const YesNoLayout l = LayoutYesNoBox(text.width(), text.height(), parts);
  MemoMsg->setGeometry(l.memo);
  FillMemo(MemoMsg, memoText_);

  setFixedSize(l.client);
  Image1->move(l.icon);
  Button1->setGeometry(l.button1);
  Button2->setGeometry(l.button2);
  return l;
}

void TYesNoBox::reject() {
  done(2);
}

void TYesNoBox::keyPressEvent(QKeyEvent* e) {
  // Without this, Escape would reach reject and give 2; clicking Button2 gives 7 instead.
  if (e->key() == Qt::Key_Escape) {  // "いいえ" is the cancel button
    e->accept();
    Button2->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TYesNoBox::paintEvent(QPaintEvent* e) {
  // The icon is painted on the background colour that ApplyKitBackground returns on each paint.
  icon_.paint(Image1, ApplyKitBackground(this));
  QDialog::paintEvent(e);
}

}  // namespace logven::kit
