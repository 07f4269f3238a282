#pragma once
// Shared plumbing of the kit's forms; not for callers outside kit/.
#include <QDialog>

namespace logven::kit::detail {

// A fixed-size dialog window, always on top, with a close button and no minimise or maximise.
inline constexpr Qt::WindowFlags kFixedBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                                                  Qt::MSWindowsFixedSizeDialogHint;

}  // namespace logven::kit::detail
