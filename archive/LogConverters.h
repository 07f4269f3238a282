#pragma once
// The engine's conversions between UTF-8 and Shift-JIS (engine::TextConverters), by the code page's
// table: for logs in UTF-8.
#include "engine/searcher/LogText.h"

namespace logven::archive {

engine::TextConverters LogConverters();

}  // namespace logven::archive
