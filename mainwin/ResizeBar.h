#pragma once
// The bar under the registered lists: dragging it and letting go resizes the band above.
#include <QFrame>

namespace logven::mainwin {

class ResizeBar : public QFrame {
  Q_OBJECT
 public:
  explicit ResizeBar(QWidget* parent = nullptr);
 signals:
  // Any mouse button let go; y is the pointer's height relative to the bar (negative above it).
  void released(int y);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace logven::mainwin
