#pragma once
// Placement of the kit's forms: over the window that asked for them, inside the work area.
#include <QSize>

class QWidget;

namespace logven::kit {

// The program's main window: the first visible main window, else the first visible top-level
// window that is not a dialog; null when there is none.
QWidget* applicationMainWindow();

// The caption rule of every kit form: the title, or the application's title when it is empty.
QString captionOrAppTitle(const QString& title);

// Detects the work area on the kit's own record and moves the form (outer size `outer`) over the
// source window (null: the main window; none: the work area itself).
void placeKitDialog(QWidget* form, QSize outer, QWidget* source);

// Outer size minus client size of a top-level window that is shown, or of the main window; (0, 0)
// when none is known yet (as on the offscreen platform).
QSize windowFrameExtra(QWidget* reference);

}  // namespace logven::kit
