/*
 * Turns a combo index, a lone digit or an English layout name into a HostLayout, giving nullopt
 * for anything outside the seven layouts.
 */
#include "HostLayout.h"

#include <array>

#include "shiftjis/AsciiCase.h"

namespace logven::engine {

namespace {
// Kept in the order of the enum values, so position i holds the name of layout i.
constexpr std::array<std::string_view, kHostLayoutCount> kNames = {
    "Nifty", "Bm", "Other", "TwoLine", "NiftyTitles", "NiftyTree", "NiftyChildTree"};
}  // namespace

std::optional<HostLayout> HostLayoutFromIndex(int index) {
  if (index < 0 || index >= kHostLayoutCount) return std::nullopt;
  return static_cast<HostLayout>(index);
}

std::optional<HostLayout> HostLayoutFromName(std::string_view name) {
  // A lone digit is taken as an index; "7" or "9" falls through to the name loop and gives
  // nullopt.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '6') return HostLayoutFromIndex(name[0] - '0');
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (text::SameIgnoringAsciiCase(name, kNames[i])) return static_cast<HostLayout>(i);
  return std::nullopt;
}

}  // namespace logven::engine
