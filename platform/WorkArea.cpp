/*
 * Finds the taskbar by probing one pixel inside each screen corner and derives the work area as
 * the screen minus the side the bar covers; dialog placement then centres or steps windows and
 * clamps them into that area. DetectWorkArea starts from the whole screen and reuses a stored
 * TaskbarHandle instead of probing. It stores a probed handle only when a non-empty work area
 * results, and it clears the handle when the handle's rectangle is unreadable or leaves nothing.
 * Every placement routine ends in fitIntoWorkArea, so it relies on a state that DetectWorkArea has
 * already filled.
 */
#include "platform/WorkArea.h"

namespace logven::platform {
namespace {

// Step 4 of the detection: a title-less bar centred across the screen along one edge.
bool isCandidate(WindowQuery& query, std::int32_t handle, std::int32_t w, std::int32_t h) {
  if (handle == 0) return false;
  auto rect = query.windowRect(handle);
  if (!rect) return false;
  const auto [l, t, r, b] = *rect;
  // A bar spanning the width has edges equally beyond both sides, e.g. w=1024, l=-2, r=1026.
  bool across = l + r == w;
  bool down = t + b == h;
  if (!across && !down) return false;
  // A bar exactly as wide as the screen (l 0) or taller than half the screen plus 2 (over 386 of
  // 768) is not taken.
  if (across && (l == 0 || b - t > h / 2 + 2)) return false;
  if (down && (t == 0 || r - l > w / 2 + 2)) return false;
  auto title = query.windowTitle(handle);
  if (!title) return false;
  // The title is read into a buffer of 100 bytes; an empty read means no title.
  return title->substr(0, 100).empty();
}

void wholeScreen(WorkAreaState& s, std::int32_t w, std::int32_t h) {
  s.WorkLeft = 0;
  s.WorkTop = 0;
  s.WorkWidth = w;
  s.WorkHeight = h;
}

}  // namespace

bool DetectWorkArea(WorkAreaState& state, WindowQuery& query) {
  const std::int32_t w = query.screenWidth();
  const std::int32_t h = query.screenHeight();
  wholeScreen(state, w, h);

  std::int32_t chosen = state.TaskbarHandle;
  if (chosen == 0) {
    const std::int32_t probes[4][2] = {{1, 1}, {1, h - 1}, {w - 1, 1}, {w - 1, h - 1}};
    bool found = false;
    for (const auto& p : probes) {
      std::int32_t handle = query.windowAt(p[0], p[1]);
      if (!isCandidate(query, handle, w, h)) continue;
      // The lowest handle among candidates wins, so the choice does not depend on the order of the
      // probes.
      if (!found || handle < chosen) chosen = handle;
      found = true;
    }
    // The state keeps the whole screen and TaskbarHandle stays 0.
    if (!found) return false;
  }

  auto rect = query.windowRect(chosen);
  if (!rect) {
    // The stored taskbar is gone: no rectangle to compute from, so forget it.
    state.TaskbarHandle = 0;
    return false;
  }
  const auto [l, t, r, b] = *rect;
  // A negative top puts the bar on the top edge, so the area starts below it; else it ends at the
  // bar's top, e.g. t=740 gives height 740. A stored handle that does not span the width is
  // treated as a side bar.
  if (l + r == w) {
    state.WorkLeft = 0;
    state.WorkWidth = w;
    if (t < 0) {
      state.WorkTop = b;
      state.WorkHeight = h - b;
    } else {
      state.WorkTop = 0;
      state.WorkHeight = t;
    }
  } else {
    state.WorkTop = 0;
    state.WorkHeight = h;
    if (l < 0) {
      state.WorkLeft = r;
      state.WorkWidth = w - r;
    } else {
      state.WorkLeft = 0;
      state.WorkWidth = l;
    }
  }
  // A bar at the very edge, e.g. t=0 on a width-spanning bar, leaves height 0.
  if (state.WorkWidth == 0 || state.WorkHeight == 0) {
    wholeScreen(state, w, h);
    state.TaskbarHandle = 0;
    return false;
  }
  if (state.TaskbarHandle == 0) state.TaskbarHandle = chosen;
  return true;
}

ReferenceRect chooseReference(const std::optional<ScreenRect>& source, const std::optional<ScreenRect>& mainWindow,
                              const WorkAreaState& state) {
  // The named window wins over the main window, converted from right and bottom to width and
  // height.
  const auto& r = source ? source : mainWindow;
  if (r) return {r->left, r->top, r->right - r->left, r->bottom - r->top};
  return {state.WorkLeft, state.WorkTop, state.WorkWidth, state.WorkHeight};
}

DialogPosition fitIntoWorkArea(std::int32_t x, std::int32_t y, std::int32_t dw, std::int32_t dh,
                               const WorkAreaState& s) {
  // Right and bottom go first, so a dialog larger than the area ends with its top-left on the
  // area's, e.g. x=900, dw=300 in width 1024 gives 724.
  if (x > s.WorkLeft + s.WorkWidth - dw) x = s.WorkLeft + s.WorkWidth - dw;
  if (y > s.WorkTop + s.WorkHeight - dh) y = s.WorkTop + s.WorkHeight - dh;
  if (x < s.WorkLeft) x = s.WorkLeft;
  if (y < s.WorkTop) y = s.WorkTop;
  return {x, y};
}

DialogPosition PlaceDialog(std::int32_t dw, std::int32_t dh, const ReferenceRect& r, const WorkAreaState& s) {
  return fitIntoWorkArea(r.left + (r.width - dw) / 2, r.top + (r.height - dh) / 2, dw, dh, s);
}

DialogPosition placeBeside(std::int32_t dw, std::int32_t dh, const ScreenRect& from, std::int32_t started,
                           const WorkAreaState& s) {
  constexpr std::int32_t kStep = 28;  // about a title bar
  // The offset repeats every 8 viewers, e.g. started 9 steps 28 pixels.
  const std::int32_t step = (started % 8) * kStep;
  std::int32_t x;
  std::int32_t y = from.top + step;
  // Room is judged by width alone; the step is added afterwards, and fitIntoWorkArea pulls back
  // any overrun.
  if (from.right + dw <= s.WorkLeft + s.WorkWidth) {
    x = from.right + step;
  } else if (from.left - dw >= s.WorkLeft) {
    x = from.left - dw - step;
  } else {
    // Neither side has room, so the window cascades from the source's top-left corner.
    x = from.left + kStep + step;
    y = from.top + kStep + step;
  }
  return fitIntoWorkArea(x, y, dw, dh, s);
}

}  // namespace logven::platform
