#pragma once
// A drop-down list drawn flat, with a small arrow, so that its items fit a narrow box.
#include <QComboBox>

namespace logven::mainwin {

class SlimComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  static constexpr int kArrowRoom = 11;  // pixels right of the text

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace logven::mainwin
