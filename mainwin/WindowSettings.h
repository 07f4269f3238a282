#pragma once
// Reading the window's stored settings: every value is a text; a missing or empty text takes the
// default, a text that is not an integer gives the default number.
#include <optional>
#include <string>

namespace logven::mainwin {

// The number a stored text stands for (engine::DecimalInt32, as every stored number is read), or
// the default.
int SettingInt(const std::string& text, int defaultValue);

// A flag is on when its text is a non-zero integer; otherwise the default decides.
bool SettingFlag(const std::string& text, bool defaultValue);

// "1" or "0", as flags are written.
inline std::string FlagText(bool on) {
  return on ? "1" : "0";
}

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// "FP": Left, Top, Width, Height joined by ",". Cut at the first three commas; Height is the
// rest. Nothing when a part is not a number or commas are missing.
std::optional<Rect> ParsePlacement(const std::string& text);
std::string FormatPlacement(const Rect& r);

inline constexpr int kDefaultWindowWidth = 435;
inline constexpr int kDefaultWindowHeight = 300;

struct Size {
  int width = 0, height = 0;
};

// Where the window goes at creation: the stored placement when it is usable and fits the
// screen, else centred (from the window's size before placement) at 435 x 300; then pulled
// into the work area, right and bottom edges first, so a window larger than the work area
// sticks to its top-left corner.
Rect PlaceMainWindow(const std::string& storedFP, Size screen, Size windowBefore, Rect workArea);

// The placement stored at close: the window's own, with a size the next start accepts (at least 1
// and at most the screen's in each direction), so the user's placement is never thrown away.
Rect StorablePlacement(Rect window, Size screen);

// The item the layout box shows for the stored "Host": an index 0..itemCount-1, else -1.
int HostIndexFromSetting(const std::string& text, int itemCount);

}  // namespace logven::mainwin
