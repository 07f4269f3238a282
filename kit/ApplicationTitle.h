#pragma once
// The application's title: the name that stands for the program on the task bar and the caption of
// every kit box whose own title is empty. It is the program's own state, not Qt's application
// display name, which Qt would append to every window caption.
#include <QString>

namespace logven::kit {

// The title last set; until one is set, the application's name.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace logven::kit
