#pragma once
// What every window program of LOGVEN (LOGVEN itself, logven-notepad, logven-help) does right after
// creating its QApplication: Qt's own texts (file dialogs, standard buttons, context menus) in
// Japanese, and the program's icon on every window.
#include <QIcon>

namespace logven::platform {

void prepareDesktopApplication();

// The program's icon in all its drawn sizes (16 to 256 pixels), from the program's resources.
QIcon ProgramIcon();

}  // namespace logven::platform
