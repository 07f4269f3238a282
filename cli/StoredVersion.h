#pragma once
// The settings value "Version" that the result file's header shows (through engine::VersionLabel).
#include <string>

#include "identity/ProgramIdentity.h"

namespace logven::cli {

// The stored text of the program's settings, empty when the value or the settings store is missing.
std::string StoredVersionText(const ProgramIdentity& identity);

}  // namespace logven::cli
