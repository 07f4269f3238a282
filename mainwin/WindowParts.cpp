/*
 * Small event hooks. ResizeBar reports where a mouse button was released, HintSwitch swallows
 * tooltip events while off, BusyCursor holds a wait cursor for its lifetime, and SjisValidator
 * refuses text with a character it cannot encode.
 */
#include "mainwin/WindowParts.h"

#include <QEvent>
#include <QMouseEvent>

namespace logven::mainwin {

ResizeBar::ResizeBar(QWidget* parent) : QFrame(parent) { setCursor(Qt::SizeBDiagCursor); }

void ResizeBar::mouseReleaseEvent(QMouseEvent* event) {
  // The floating-point position is truncated toward zero.
  emit released(static_cast<int>(event->position().y()));
  event->accept();
}

bool HintSwitch::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the ToolTip event; every other event passes on.
  if (!shown_ && event->type() == QEvent::ToolTip) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace logven::mainwin

#include <QApplication>

namespace logven::mainwin {

// Qt stacks override cursors, so nested BusyCursors each restore only their own.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace logven::mainwin

#include "mainwin/SjisText.h"

namespace logven::mainwin {

QValidator::State SjisValidator::validate(QString& input, int&) const {
  const QString bad = FirstUnencodable(input);
  if (bad.isEmpty()) return Acceptable;
  // Only a refusal records a character, so the last refused one stays after later accepted input.
  lastRefused_ = bad;
  return Invalid;
}

}  // namespace logven::mainwin
