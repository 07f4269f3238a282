#pragma once
#include <optional>
#include <string_view>

namespace logven::bench {

// The four layouts that a keyword search reads (the host layout numbers 0 to 3).
enum class Layout { Nifty = 0, Bm = 1, Other = 2, TwoLine = 3 };

std::optional<Layout> layoutFromName(std::string_view name);
std::string_view layoutName(Layout layout);

}  // namespace logven::bench
