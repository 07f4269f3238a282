/*
 * Shows the wait cursor application-wide from construction until destruction; nested instances
 * stack.
 */
#include "mainwin/BusyCursor.h"

#include <QApplication>

namespace logven::mainwin {

BusyCursor::BusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyCursor::~BusyCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace logven::mainwin
