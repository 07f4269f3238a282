#pragma once
// Shared plumbing of the kit's forms; not for callers outside kit/.
#include <QDialog>

#include "kit/BoxHook.h"

namespace logven::kit::detail {

std::optional<int> AskBoxHook(const BoxEvent& e);
std::optional<QString> AskFolderHook(const BoxEvent& e);
void RecordBox(const RecordedBox& r);

// Shows the built form modally. The box hook sees the event first (with the live form); an answer
// closes the shown form at once with that result. Returns the modal result.
int ExecWithBoxHook(QDialog& form, BoxEvent event);

// A fixed-size dialog window, always on top, with a close button and no minimise or maximise.
inline constexpr Qt::WindowFlags kFixedBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                                                  Qt::MSWindowsFixedSizeDialogHint;

}  // namespace logven::kit::detail
