#pragma once
// Shared plumbing of the kit's forms; not for callers outside kit/.
#include "kit/BoxHook.h"

namespace logven::kit::detail {

std::optional<int> askBoxHook(const BoxEvent& e);
std::optional<QString> askFolderHook(const BoxEvent& e);
void recordBox(const RecordedBox& r);

}  // namespace logven::kit::detail
