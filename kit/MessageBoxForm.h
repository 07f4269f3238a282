#pragma once
// The form of one message box. TMK0Box to TMK4Box (one per nesting slot of TMKBoxDlg) and TVelkoBox
// share it; they differ only in design values that are overwritten before a box is shown.
#include <QDialog>
#include <QString>

#include "kit/BoxGeometry.h"
#include "kit/BoxWidgets.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace logven::kit {

struct FormDesign {
  const char* caption;
  QPoint position;
  int memoLeft, memoWidth, memoHeight;
};

class MessageBoxForm : public QDialog {
  Q_OBJECT
 public:
  // remaining: the seconds left, owned outside the form (one per slot for the whole process).
  MessageBoxForm(const FormDesign& design, int* remaining, bool bringToFront);

  QLabel* Msg;
  QLabel* Image1;
  QLabel* Image2;
  QLabel* Label1;
  QPushButton* Button1;
  QPushButton* Button3;
  QPushButton* Button2;
  QPushButton* Button4;
  QPlainTextEdit* MemoMsg;
  QTimer* Timer1;

  // Steps 2 to 11 of building a box: measure, fill and lay out. Returns the layout applied.
  MessageBoxLayout Build(const QString& message, int kind, bool countdownOn, QSize frame);

  // The memo's text as built from the message (carriage return before every line feed).
  const QString& memoText() const { return memoText_; }

  // The line height used to measure the message.
  int LineHeight() const;

 public slots:
  void Button2Click();
  void Button3Click();
  void Timer1Timer();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 public:
  void reject() override;  // the window's close button: result 2

 private:
  void SetSecondsLabel(int seconds);

  int* remaining_;
  bool bringToFront_;
  BoxIcon icon_;
  QString memoText_;
};

// The forms of the five slots of TMKBoxDlg; they come to the front when created.
class TMK0Box : public MessageBoxForm {
  Q_OBJECT public : explicit TMK0Box(int* remaining);
};
class TMK1Box : public MessageBoxForm {
  Q_OBJECT public : explicit TMK1Box(int* remaining);
};
class TMK2Box : public MessageBoxForm {
  Q_OBJECT public : explicit TMK2Box(int* remaining);
};
class TMK3Box : public MessageBoxForm {
  Q_OBJECT public : explicit TMK3Box(int* remaining);
};
class TMK4Box : public MessageBoxForm {
  Q_OBJECT public : explicit TMK4Box(int* remaining);
};
// The form of TVelkoBoxDlg; it is not brought to the front when created.
class TVelkoBox : public MessageBoxForm {
  Q_OBJECT public : explicit TVelkoBox(int* remaining);
};

// Builds, places, shows and runs one box; the result is the modal result cut to 16 bits.
qint16 RunMessageBox(MessageBoxForm& form, const QString& message, int kind, bool countdownOn, const QString& title,
                     QWidget* source);

}  // namespace logven::kit
