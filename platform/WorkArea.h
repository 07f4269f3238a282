#pragma once
// Work-area detection and dialog placement: the taskbar is found as a title-less window that runs
// along a whole edge of the screen (probed one pixel inside each corner), the rest of the screen is
// the work area, and dialogs are centred over a reference window and pushed into the work area.
// The routines run on an abstract window query, so tests can feed them any screen; the host's screen
// is platform/ScreenWorkArea.h (Qt Gui).
#include <cstdint>
#include <optional>
#include <string>

namespace logven::platform {

// One record of cache and results; all fields start at 0.
struct WorkAreaState {
  std::int32_t TaskbarHandle = 0;
  std::int32_t WorkLeft = 0;
  std::int32_t WorkTop = 0;
  std::int32_t WorkWidth = 0;
  std::int32_t WorkHeight = 0;
};

// Outer rectangle in screen pixels; right and bottom lie just outside the window.
struct ScreenRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

class WindowQuery {
 public:
  virtual ~WindowQuery() = default;
  virtual std::int32_t screenWidth() = 0;
  virtual std::int32_t screenHeight() = 0;
  // The window under a screen point; 0 when there is none.
  virtual std::int32_t windowAt(std::int32_t x, std::int32_t y) = 0;
  // nullopt when the window's rectangle cannot be read (it no longer exists).
  virtual std::optional<ScreenRect> windowRect(std::int32_t handle) = 0;
  // nullopt when the title cannot be read.
  virtual std::optional<std::string> windowTitle(std::int32_t handle) = 0;
};

// Fills the work area of one record; true when a taskbar was found and left out of it.
// A stored TaskbarHandle whose rectangle can no longer be read is dropped like a void guess.
bool DetectWorkArea(WorkAreaState& state, WindowQuery& query);

struct DialogPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const DialogPosition&) const = default;
};

// The reference rectangle as left, top, width, height.
struct ReferenceRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};
// Step 1 of the placement: the named window's rectangle, else the main window's, else the work area.
ReferenceRect chooseReference(const std::optional<ScreenRect>& source, const std::optional<ScreenRect>& mainWindow,
                              const WorkAreaState& state);

// Left and top of a dialog of outer size dw x dh centred over the reference and pushed into the work
// area (right and bottom first, then left and top, so a dialog larger than the work area keeps its
// top-left corner on the work area's).
DialogPosition PlaceDialog(std::int32_t dw, std::int32_t dh, const ReferenceRect& reference,
                           const WorkAreaState& state);
// Only the push into the work area (the main window's stored position at start-up).
DialogPosition fitIntoWorkArea(std::int32_t x, std::int32_t y, std::int32_t dw, std::int32_t dh,
                               const WorkAreaState& state);

// A window of outer size dw x dh that another window (its rectangle `from`) opened as its started-th
// viewer: beside it on the right, else on the left, where the work area has room for the whole
// width; else cascaded from its top-left corner. Later viewers step down and right, so none covers
// another whole. Pushed into the work area.
DialogPosition placeBeside(std::int32_t dw, std::int32_t dh, const ScreenRect& from, std::int32_t started,
                           const WorkAreaState& state);

}  // namespace logven::platform
