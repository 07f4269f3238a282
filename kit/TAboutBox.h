#pragma once
// The form of TAboutBoxDlg: a fixed box of 413 x 299 with the program's icon, product, version,
// release line and three comment lines.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace logven::kit {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  TAboutBox();

  QFrame* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Comments;
  QLabel* Comment0;
  QLabel* Comment1;
  QLabel* Comment2;
  QPushButton* Button1;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace logven::kit
