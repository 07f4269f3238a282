/*
 * Places kit forms using one work-area record kept for the process: each placement detects the
 * work area again, picks a reference rectangle from the source window or the main window, and
 * moves the form to the position that platform::PlaceDialog computes.
 */
#include "kit/Placement.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QWidget>
#include <optional>

#include "kit/ApplicationTitle.h"
#include "platform/ScreenWorkArea.h"

namespace logven::kit {
namespace {

platform::WorkAreaState& DialogsRecord() {
  static platform::WorkAreaState state;  // shared by every kit form for the life of the process
  return state;
}

// Converts to right and bottom edges that lie just past the window; for example, left 100 and
// width 300 give a right edge of 400.
std::optional<platform::ScreenRect> OuterRect(QWidget* w) {
  if (!w) return std::nullopt;
  const QRect r = w->frameGeometry();
  return platform::ScreenRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

// The first pass prefers a real QMainWindow. Only then does the second pass take any visible
// window that is not a dialog, popup or tooltip.
QWidget* ApplicationMainWindow() {
  const auto tops = QApplication::topLevelWidgets();
  for (QWidget* w : tops) {
    if (w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
  }
  for (QWidget* w : tops) {
    if (w->isVisible() && w->isWindow() && !qobject_cast<QDialog*>(w) && w->windowType() != Qt::Popup &&
        w->windowType() != Qt::ToolTip)
      return w;
  }
  return nullptr;
}

QString CaptionOrAppTitle(const QString& title) {
  return title.isEmpty() ? ApplicationTitle() : title;
}

QSize WindowFrameExtra(QWidget* reference) {
  QWidget* w = reference ? reference->window() : ApplicationMainWindow();
  if (!w || !w->isVisible()) return QSize(0, 0);
  // A frame reported smaller than its client gives a negative size, which isValid rejects.
  const QSize extra = w->frameGeometry().size() - w->size();
  return extra.isValid() ? extra : QSize(0, 0);
}

void PullIntoWorkArea(QWidget* window, const platform::WorkAreaState& area) {
  const QRect outer = window->frameGeometry();
  const platform::DialogPosition at =
      platform::fitIntoWorkArea(outer.x(), outer.y(), outer.width(), outer.height(), area);
  // The window is moved only when its position would change.
  if (at.x != outer.x() || at.y != outer.y()) window->move(at.x, at.y);
}

void PlaceKitDialog(QWidget* form, QSize outer, QWidget* source) {
  platform::WorkAreaState& state = DialogsRecord();
  platform::DetectWorkArea(state);
  // The main window is looked up only when there is no source, so chooseReference is given at most
  // one real rectangle.
  QWidget* main = source ? nullptr : ApplicationMainWindow();
  const platform::ReferenceRect ref =
      platform::chooseReference(OuterRect(source ? source->window() : nullptr), OuterRect(main), state);
  const platform::DialogPosition pos = platform::PlaceDialog(outer.width(), outer.height(), ref, state);
  form->move(pos.x, pos.y);
}

}  // namespace logven::kit
