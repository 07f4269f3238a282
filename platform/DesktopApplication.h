#pragma once
// What every window program of LOGVEN (LOGVEN itself, logven-notepad, logven-help) does right after
// creating its QApplication: Qt's own texts (file dialogs, standard buttons, context menus) in
// Japanese, the program's icon on every window, and Qt's own settings (the file dialog's recent
// folders, "QtProject.conf") kept with the program's settings instead of in ~/.config, where every
// Qt program shares them: the uninstall takes them away with the program's settings.
#include <QIcon>
#include <QPoint>
#include <QSize>
#include <string>

#include "platform/ViewerOptions.h"

namespace logven::platform {

// Also tells the launcher where the program's window is, so that the viewers it starts open beside it.
void prepareDesktopApplication();

// Where Qt's own settings of the program's windows go: $XDG_CONFIG_HOME/VELKO RODA32.
std::string qtSettingsFolder();
// The file Qt keeps there.
inline constexpr const char* kQtSettingsFile = "QtProject.conf";

// Where a viewer started from origin opens (the top-left corner of its frame) for an outer size, in
// the screen's work area.
QPoint viewerPosition(QSize outer, const ViewerOrigin& origin);

// The program's icon in all its drawn sizes (16 to 256 pixels), from the program's resources.
QIcon ProgramIcon();

}  // namespace logven::platform
