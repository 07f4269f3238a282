/*
 * Gives the focus only to a widget that is visible and enabled.
 */
#include "mainwin/WidgetFocus.h"

#include <QWidget>

namespace logven::mainwin {

void FocusIfPossible(QWidget* widget) {
  if (widget->isVisible() && widget->isEnabled()) widget->setFocus();
}

}  // namespace logven::mainwin
