/*
 * Shows a diagonal resize cursor over the bar and reports, on any button release, the pointer's
 * height relative to the bar.
 */
#include "mainwin/ResizeBar.h"

#include <QMouseEvent>

namespace logven::mainwin {

ResizeBar::ResizeBar(QWidget* parent) : QFrame(parent) {
  setCursor(Qt::SizeBDiagCursor);
}

void ResizeBar::mouseReleaseEvent(QMouseEvent* event) {
  emit released(static_cast<int>(event->position().y()));
  event->accept();
}

}  // namespace logven::mainwin
