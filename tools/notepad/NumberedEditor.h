#pragma once
// The editor with line numbers in a margin on its left, shown on request. A control character shows
// as the letter of its caret notation, as in the display.
#include <QPlainTextEdit>

namespace logven::notepad {

class NumberedEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit NumberedEditor(QWidget* parent = nullptr);
  void setLineNumbers(bool on);
  bool lineNumbers() const { return numbers_ != nullptr && numbers_->isVisible(); }
  // The margin's width (0 while hidden).
  int marginWidth() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class NumberMargin;
  void paintNumbers(QPaintEvent* event);
  void fitMargin();
  QWidget* numbers_ = nullptr;
};

}  // namespace logven::notepad
