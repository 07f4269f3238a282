#pragma once
// Placement of the kit's forms: over the window that asked for them, inside the work area.
#include <QSize>

#include "platform/WorkArea.h"

class QWidget;

namespace logven::kit {

// The program's main window: the first visible main window, else the first visible top-level
// window that is not a dialog; null when there is none.
QWidget* ApplicationMainWindow();

// The caption rule of every kit form: the title, or the application's title when it is empty.
QString CaptionOrAppTitle(const QString& title);

// Detects the work area on the kit's own record and moves the form (outer size `outer`) over the
// source window (null: the main window; none: the work area itself).
void PlaceKitDialog(QWidget* form, QSize outer, QWidget* source);

// Pulls a shown window into the work area last detected on `area` by its real outer size, frame
// included (right and bottom edges first, so a window larger than the work area keeps its top-left
// corner on the work area's). A window placed from a stored size may have come out larger.
void PullIntoWorkArea(QWidget* window, const platform::WorkAreaState& area);

// Outer size minus client size of a top-level window that is shown, or of the main window; (0, 0)
// when none is known yet (as on the offscreen platform).
QSize WindowFrameExtra(QWidget* reference);

}  // namespace logven::kit
