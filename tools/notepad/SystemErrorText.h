#pragma once
// A system error (errno) as the user reads it: Japanese for the common ones, the system's own words
// after it. Every message of the display that names a system error gets its text here.
#include <QString>

namespace logven::notepad {

QString systemErrorText(int errnum);

}  // namespace logven::notepad
