/*
 * Shows one message in a fixed box: an icon, the text in a read-only memo, an "ＯＫ" button and,
 * when a countdown runs, pause and resume buttons with a seconds label, plus an abort button when
 * the layout asks for it. RunMessageBox drives a showing: Build measures the message, fills the
 * memo and applies the geometry from LayoutMessageBox, then the form is placed, given its caption,
 * and Timer1 is started just before exec when counting down. Each one-second tick lowers the
 * counter behind remaining_, which is shared outside the form, until it reaches zero. The modal
 * result is 1 for "ＯＫ", 7 for "中 断" and 2 for any other ending.
 */
#include "kit/MessageBoxForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "kit/BoxText.h"
#include "kit/BoxWidgets.h"
#include "kit/KitInternal.h"
#include "kit/KitLook.h"
#include "kit/Placement.h"

namespace logven::kit {

// The caption, position and memo geometry from the design only hold until a showing: Build resets
// the memo geometry, and RunMessageBox resets the position and caption.
MessageBoxForm::MessageBoxForm(const FormDesign& design, int* remaining, bool bringToFront)
    : QDialog(nullptr, detail::kFixedBoxFlags), remaining_(remaining), bringToFront_(bringToFront),
      icon_(InfoIcon(), kInfoIconTransparent) {
  // The form must outlive its own closing, because the caller keeps it by reference after exec
  // returns.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(KitFont(13));
  setWindowTitle(QString::fromLatin1(design.caption));
  move(design.position);

  // Creation order is the stacking order: "一時停止" lies above "ｶｳﾝﾄ再開", so hiding it
  // uncovers the resume button.
  Msg = MakeMeasureLabel(this);
  icon_.MakeLabels(this, Image1, Image2);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Right-aligned, and moved by SetSecondsLabel so its right edge stays put when the number of
  // digits changes.
  Label1->setVisible(false);

  auto makeButton = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->resize(89, 33);
    return b;
  };
  Button1 = makeButton("Button1", QStringLiteral("ＯＫ"));
  Button1->setFont(KitFont(13, true));
  Button1->setDefault(true);
  Button3 = makeButton("Button3", QStringLiteral("ｶｳﾝﾄ再開"));
  Button3->setVisible(false);
  Button2 = makeButton("Button2", QStringLiteral("一時停止"));
  Button2->setVisible(false);
  Button4 = makeButton("Button4", QStringLiteral("中 断"));
  Button4->setVisible(false);

  MemoMsg = MakeMemo(this);
  MemoMsg->setGeometry(design.memoLeft, 16, design.memoWidth, design.memoHeight);

  // The keyboard goes from "ＯＫ" through pause, resume and abort to the memo, whichever buttons are
  // visible.
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, Button4);
  setTabOrder(Button4, MemoMsg);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // A single-shot interval that Timer1Timer restarts after each tick, so pausing only has to stop
  // it.
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);

  // These results read as MessageEnd::Ok and MessageEnd::Stopped in ModalAnswer.
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
  connect(Button4, &QPushButton::clicked, this, [this] { done(7); });
  connect(Button2, &QPushButton::clicked, this, &MessageBoxForm::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &MessageBoxForm::Button3Click);
  connect(Timer1, &QTimer::timeout, this, &MessageBoxForm::Timer1Timer);

  ApplyKitBackground(this);
}

void MessageBoxForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (bringToFront_) {  // a box opened from a timer must not hide behind the window it covers
    raise();
    activateWindow();
  }
}

int MessageBoxForm::LineHeight() const {
  return MemoLineHeight(MemoMsg);
}

// Example: a label at x 200 and 30 wide (right edge 230) whose new text "9秒" is 22 wide is moved
// to x 208.
void MessageBoxForm::SetSecondsLabel(int seconds) {
  // The label keeps its right edge while it sizes itself to the new text.
  const int right = Label1->x() + Label1->width();
  Label1->setText(QString::number(seconds) + QStringLiteral("秒"));
  Label1->adjustSize();
  Label1->move(right - Label1->width(), Label1->y());
}

MessageBoxLayout MessageBoxForm::Build(const QString& message, int kind, bool countdownOn, QSize frame) {
  // Msg is never given empty text; MeasureMessage still receives the message itself.
  const QString measured = message.isEmpty() ? QStringLiteral(" ") : message;
  Msg->setText(measured);
  const QSize text = MeasureMessage(message, QFontMetrics(Msg->font()), LineHeight());

  // The label is sized from the current count before layout, so the layout can leave room for its
  // width.
  Label1->setText(QString::number(*remaining_) + QStringLiteral("秒"));
  Label1->adjustSize();

  memoText_ = MemoText(message);
  MemoMsg->clear();

  BoxParts parts;
  parts.frame = frame;
  const MessageBoxLayout l = LayoutMessageBox(text.width(), text.height(), kind, countdownOn, Label1->size(), parts);
  MemoMsg->setGeometry(l.memo);
  FillMemo(MemoMsg, memoText_);

  setFixedSize(l.client);
  Image1->move(l.icon);
  Button1->setGeometry(l.button1);
  // Visibility follows the layout's countdown flag, not countdownOn directly, and geometry is set
  // only for the parts that are shown.
  Button2->setVisible(l.countdown);
  Button3->setVisible(l.countdown);
  Label1->setVisible(l.countdown);
  Button4->setVisible(l.abortButton);
  if (l.countdown) {
    Button2->setGeometry(l.button2);
    Button3->setGeometry(l.button3);
    Label1->setGeometry(l.label1);
  }
  if (l.abortButton) Button4->setGeometry(l.button4);
  return l;
}

// Pausing keeps the count. Focus moves to the uncovered resume button so that the keyboard can
// carry on.
void MessageBoxForm::Button2Click() {
  Button2->setVisible(false);
  Timer1->stop();
  Button3->setFocus();
}

// The timer restarts a full second, so the part of a second that had passed before the pause is
// dropped.
void MessageBoxForm::Button3Click() {
  Button2->setVisible(true);
  Timer1->start();
  Button2->setFocus();
}

// Example: a count of 10 shows "9秒" and restarts the timer; at a count of 1 it shows "0秒" and
// closes. A count already at or below zero ends the box at the first tick.
void MessageBoxForm::Timer1Timer() {
  Timer1->stop();
  --*remaining_;
  SetSecondsLabel(*remaining_);
  if (*remaining_ > 0) {
    Timer1->start();
  } else {
    close();  // the close ends the box with result 2
  }
}

void MessageBoxForm::paintEvent(QPaintEvent* e) {
  // The icon is repainted on each paint with the background that ApplyKitBackground derives afresh
  // from the application palette.
  icon_.paint(Image1, ApplyKitBackground(this));
  QDialog::paintEvent(e);
}

// Without this, QDialog would turn Escape into reject and end the box with result 2.
void MessageBoxForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {  // no button of the box is a cancel button
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// QDialog would otherwise end with 0, which callers read as a box that was never shown.
void MessageBoxForm::reject() {
  done(2);
}

namespace {
// Design values: caption, position, then the memo's left, width and height; the memo's top is
// always 16.
constexpr FormDesign kMk0{"MK0Box", {312, 146}, 128, 113, 57};
constexpr FormDesign kMk1{"MK1Box", {287, 151}, 128, 129, 57};
constexpr FormDesign kMk2{"MK2Box", {203, 156}, 120, 113, 49};
constexpr FormDesign kMk3{"MK3Box", {267, 141}, 128, 89, 57};
constexpr FormDesign kMk4{"MK4Box", {319, 144}, 128, 89, 57};
constexpr FormDesign kVelko{"VelkoBox", {300, 150}, 128, 105, 49};
}  // namespace

TMK0Box::TMK0Box(int* r) : MessageBoxForm(kMk0, r, true) {
  setObjectName("TMK0Box");
}
TMK1Box::TMK1Box(int* r) : MessageBoxForm(kMk1, r, true) {
  setObjectName("TMK1Box");
}
TMK2Box::TMK2Box(int* r) : MessageBoxForm(kMk2, r, true) {
  setObjectName("TMK2Box");
}
TMK3Box::TMK3Box(int* r) : MessageBoxForm(kMk3, r, true) {
  setObjectName("TMK3Box");
}
TMK4Box::TMK4Box(int* r) : MessageBoxForm(kMk4, r, true) {
  setObjectName("TMK4Box");
}
TVelkoBox::TVelkoBox(int* r) : MessageBoxForm(kVelko, r, false) {
  setObjectName("TVelkoBox");
}

// The frame size comes from the source's window, so the outer size passed to placement is the
// client size from the layout plus that frame.
qint16 RunMessageBox(MessageBoxForm& form, const QString& message, int kind, bool countdownOn, const QString& title,
                     QWidget* source) {
  const MessageBoxLayout l = form.Build(message, kind, countdownOn, WindowFrameExtra(source));
  PlaceKitDialog(&form, l.outer, source);
  form.setWindowTitle(CaptionOrAppTitle(title));
  // Started only now, so the first second is counted from the showing.
  if (countdownOn) form.Timer1->start();
  return static_cast<qint16>(form.exec());
}

}  // namespace logven::kit
