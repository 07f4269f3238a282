/*
 * Reads and writes the window's settings texts: integers through DecimalInt32 with a default, and
 * "FP" placements as four numbers joined by commas. It also places the main window, fitting the
 * stored or centred rectangle to the screen and then the work area.
 */
#include "mainwin/WindowSettings.h"

#include <algorithm>

#include "engine/DecimalInt.h"
#include "platform/WorkArea.h"

namespace logven::mainwin {

int SettingInt(const std::string& text, int defaultValue) {
  return engine::DecimalInt32(text).value_or(defaultValue);
}

bool SettingFlag(const std::string& text, bool defaultValue) {
  // The default becomes 1 or 0, so an unreadable text gives the default; "0" is off and "-3" is
  // on.
  return SettingInt(text, defaultValue ? 1 : 0) != 0;
}

std::optional<Rect> ParsePlacement(const std::string& text) {
  std::string parts[4];
  std::size_t start = 0;
  // For example "10,20,435,300" gives 10, 20 and 435 from the first three commas, and "300" as the
  // rest.
  for (int k = 0; k < 3; ++k) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) return std::nullopt;
    parts[k] = text.substr(start, comma - start);
    start = comma + 1;
  }
  parts[3] = text.substr(start);
  int v[4];
  for (int k = 0; k < 4; ++k) {
    const auto n = engine::DecimalInt32(parts[k]);
    if (!n) return std::nullopt;
    v[k] = *n;
  }
  return Rect{v[0], v[1], v[2], v[3]};
}

std::string FormatPlacement(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height);
}

Rect PlaceMainWindow(const std::string& storedFP, Size screen, Size windowBefore, Rect workArea) {
  // Centring uses the size before placement, but the result takes the default size. With a
  // 1024x768 screen and a 200x100 window, the corner is at 412,334 and the size is 435x300.
  const Rect centred{(screen.width - windowBefore.width) / 2, (screen.height - windowBefore.height) / 2,
                     kDefaultWindowWidth, kDefaultWindowHeight};
  Rect r = centred;
  if (!storedFP.empty()) {
    if (const auto stored = ParsePlacement(storedFP)) r = *stored;
  }
  // A stored size of zero or less would leave no window to see.
  if (r.width > screen.width || r.height > screen.height || r.width <= 0 || r.height <= 0) r = centred;
  platform::WorkAreaState area;
  area.WorkLeft = workArea.left;
  area.WorkTop = workArea.top;
  area.WorkWidth = workArea.width;
  area.WorkHeight = workArea.height;
  // Only the corner is taken from the fitting; the size stays as chosen above.
  const platform::DialogPosition at = platform::fitIntoWorkArea(r.left, r.top, r.width, r.height, area);
  r.left = at.x;
  r.top = at.y;
  return r;
}

Rect StorablePlacement(Rect window, Size screen) {
  // max(1, ...) keeps clamp's upper bound at or above its lower one; a screen width of 0 gives a
  // width of 1.
  window.width = std::clamp(window.width, 1, std::max(1, screen.width));
  window.height = std::clamp(window.height, 1, std::max(1, screen.height));
  return window;
}

int HostIndexFromSetting(const std::string& text, int itemCount) {
  const int index = SettingInt(text, 0);
  // An unreadable text falls back to 0, which is a valid index whenever there is an item.
  return (index >= 0 && index < itemCount) ? index : -1;
}

}  // namespace logven::mainwin
