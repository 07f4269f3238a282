/*
 * Swallows tooltip events for watched objects while hints are off; every other event passes on.
 */
#include "mainwin/HintSwitch.h"

#include <QEvent>

namespace logven::mainwin {

bool HintSwitch::eventFilter(QObject* watched, QEvent* event) {
  if (!shown_ && event->type() == QEvent::ToolTip) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace logven::mainwin
