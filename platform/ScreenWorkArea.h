#pragma once
// The work area of the host's screen: the window query that Qt's screen gives (Qt Gui).
#include "platform/WorkArea.h"

namespace logven::platform {

// The window query of the host: the primary screen's size, and a title-less bar along the edge that
// the screen's available geometry leaves out (the widest such band when there are several), reaching
// two pixels past the screen on its other sides as a taskbar does; no other window is reported.
class QtWindowQuery : public WindowQuery {
 public:
  std::int32_t screenWidth() override;
  std::int32_t screenHeight() override;
  std::int32_t windowAt(std::int32_t x, std::int32_t y) override;
  std::optional<ScreenRect> windowRect(std::int32_t handle) override;
  std::optional<std::string> windowTitle(std::int32_t handle) override;

  // The bar for a screen and its available area (both relative to the screen), if any: pure, tested.
  static std::optional<ScreenRect> barFor(const ScreenRect& screen, const ScreenRect& available);
};

// DetectWorkArea on the host's screen.
bool DetectWorkArea(WorkAreaState& state);

}  // namespace logven::platform
