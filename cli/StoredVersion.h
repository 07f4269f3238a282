#pragma once
// The settings value "Version" that the result file's header shows (through engine::VersionLabel).
#include <string>

namespace logven::cli {

// The stored text, empty when the value or the settings store is missing.
std::string StoredVersionText();

}  // namespace logven::cli
