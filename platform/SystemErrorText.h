#pragma once
// The system's reason for a failed call in the program's words (engine/SystemErrorText.h), for
// messages built in the windows and the helper programs.
#include <QString>

namespace logven::platform {

// From the error number of the failed call.
QString systemErrorText(int error);
// From the text Qt gives for a failed file operation (QFileDevice::errorString()): the system's text
// of an error number, in the C library's words or in Qt's own (translated or not). A text that is no
// system error's stays as it is.
QString systemErrorText(const QString& qtText);

}  // namespace logven::platform
