#pragma once
// The launcher's name of the engine's locale-free ASCII lower-casing (engine/AsciiCase.h), until
// the launcher includes that itself.
#include "engine/AsciiCase.h"

namespace logven::platform {

inline std::string asciiLower(std::string_view s) { return engine::AsciiLower(s); }

}  // namespace logven::platform
