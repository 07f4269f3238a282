#pragma once
// The form of TYesNoBoxDlg: the question, a question-mark icon, "はい" and "いいえ".
#include <QDialog>

#include "kit/BoxGeometry.h"
#include "kit/BoxWidgets.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace logven::kit {

class TYesNoBox : public QDialog {
  Q_OBJECT
 public:
  TYesNoBox();

  QLabel* Msg;
  QLabel* Image1;
  QLabel* Image2;
  QPushButton* Button1;
  QPushButton* Button2;
  QPlainTextEdit* MemoMsg;

  YesNoLayout Build(const QString& question, QSize frame);
  const QString& memoText() const { return memoText_; }

  void reject() override;  // the window's close button: result 2

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  BoxIcon icon_;
  QString memoText_;
};

}  // namespace logven::kit
