#pragma once
// The host layouts: the item index of the host combo box. The index is what the settings store keeps.
#include <optional>
#include <string_view>

namespace logven::engine {

enum class HostLayout : int {
  Nifty = 0,           // "NIFTY": keyword search, NIFTY post headers
  Bm = 1,              // "ＢＭ": keyword search, -NUM- headers
  Other = 2,           // "その他": keyword search, posts at five-digit numbered lines
  TwoLine = 3,         // "2Line": keyword search over two-line blocks
  NiftyTitles = 4,     // "NIFﾀｲﾄﾙ": the two header lines of every NIFTY post, no keyword
  NiftyTree = 5,       // "NIFﾂﾘｰ": thread-tree search, the whole tree
  NiftyChildTree = 6,  // "NIF子ﾂﾘｰ": thread-tree search, the post and what lies below it
};

inline constexpr int kHostLayoutCount = 7;

// True for the two layouts whose start runs the thread-tree search instead of the keyword search.
constexpr bool IsThreadLayout(HostLayout layout) {
  return layout == HostLayout::NiftyTree || layout == HostLayout::NiftyChildTree;
}

// The layout of a combo index, nothing outside 0..6.
std::optional<HostLayout> HostLayoutFromIndex(int index);

// The layout of an English name ("Nifty", "Bm", "Other", "TwoLine", "NiftyTitles", "NiftyTree",
// "NiftyChildTree") in any letter case, or of the index "0".."6".
std::optional<HostLayout> HostLayoutFromName(std::string_view name);

}  // namespace logven::engine
