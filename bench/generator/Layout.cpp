/*
 * Maps each layout to its lowercase name and back; layoutFromName tries the four names in turn and
 * returns none for any other name, including one that differs only in letter case.
 */
#include "Layout.h"

namespace logven::bench {

std::optional<Layout> layoutFromName(std::string_view name) {
  for (Layout l : {Layout::Nifty, Layout::Bm, Layout::Other, Layout::TwoLine}) {
    if (name == layoutName(l)) {
      return l;
    }
  }
  return std::nullopt;
}

std::string_view layoutName(Layout layout) {
  switch (layout) {
    case Layout::Nifty:
      return "nifty";
    case Layout::Bm:
      return "bm";
    case Layout::Other:
      return "other";
    case Layout::TwoLine:
      return "twoline";
  }
  return "?";
}

}  // namespace logven::bench
