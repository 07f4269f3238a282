/*
 * Installs a filter, owned by the watched object, that takes Return and Enter presses away from it
 * and calls the given function; other events go on as usual.
 */
#include "mainwin/EnterKey.h"

#include <QKeyEvent>

namespace logven::mainwin {

void EnterKey::Install(QObject* widget, std::function<void()> pressed) {
  widget->installEventFilter(new EnterKey(widget, std::move(pressed)));
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      pressed_();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace logven::mainwin
