#pragma once
// The system's reason for a failed call, as every message of the program gives it: in Japanese for
// the errors a user meets (a full disk, a read-only disk, no permission, a missing file, a folder
// where a file was meant, too many open files, a wrong argument), followed by the system's own text
// in full-width brackets, "ディスクに空きがありません（No space left on device）". Other errors give the
// system's text alone. UTF-8.
#include <string>

namespace logven::engine {

std::string SystemErrorText(int error);

// For a path that names something other than a file or a folder (a device, a pipe): no system call
// fails for it, so there is no system text.
std::string NotRegularFileText();

}  // namespace logven::engine
