#pragma once
// The find box of the editor: modeless, like the one of the Windows editor.
#include "FindText.h"

#include <QDialog>

class QLineEdit;
class QCheckBox;
class QRadioButton;
class QPushButton;

namespace logven::notepad {

class FindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FindDialog(QWidget* parent = nullptr);

  QString needle() const;
  void setNeedle(const QString& needle);
  FindOptions options() const;

 signals:
  void findRequested();
  // The box was closed (Esc, キャンセル or its close button): a find it started stops.
  void closed();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* edit_;
  QCheckBox* caseBox_;
  QCheckBox* wrapBox_;
  QCheckBox* regexBox_;
  QRadioButton* upButton_;
  QPushButton* findButton_;
};

}  // namespace logven::notepad
