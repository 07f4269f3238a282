#include "platform/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace logven::platform {
namespace {

// Step 4 of the detection: a title-less bar centred across the screen along one edge.
bool isCandidate(WindowQuery& query, std::int32_t handle, std::int32_t w, std::int32_t h) {
  if (handle == 0) return false;
  auto rect = query.windowRect(handle);
  if (!rect) return false;
  const auto [l, t, r, b] = *rect;
  bool across = l + r == w;
  bool down = t + b == h;
  if (!across && !down) return false;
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
      if (!found || handle < chosen) chosen = handle;
      found = true;
    }
    if (!found) return false;
  }

  auto rect = query.windowRect(chosen);
  if (!rect) {
    // The stored taskbar is gone: no rectangle to compute from, so forget it.
    state.TaskbarHandle = 0;
    return false;
  }
  const auto [l, t, r, b] = *rect;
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
  if (state.WorkWidth == 0 || state.WorkHeight == 0) {
    wholeScreen(state, w, h);
    state.TaskbarHandle = 0;
    return false;
  }
  if (state.TaskbarHandle == 0) state.TaskbarHandle = chosen;
  return true;
}

bool DetectWorkArea(WorkAreaState& state) {
  QtWindowQuery query;
  return DetectWorkArea(state, query);
}

ReferenceRect chooseReference(const std::optional<ScreenRect>& source, const std::optional<ScreenRect>& mainWindow,
                              const WorkAreaState& state) {
  const auto& r = source ? source : mainWindow;
  if (r) return {r->left, r->top, r->right - r->left, r->bottom - r->top};
  return {state.WorkLeft, state.WorkTop, state.WorkWidth, state.WorkHeight};
}

DialogPosition FitIntoWorkArea(std::int32_t x, std::int32_t y, std::int32_t dw, std::int32_t dh,
                               const WorkAreaState& s) {
  if (x > s.WorkLeft + s.WorkWidth - dw) x = s.WorkLeft + s.WorkWidth - dw;
  if (y > s.WorkTop + s.WorkHeight - dh) y = s.WorkTop + s.WorkHeight - dh;
  if (x < s.WorkLeft) x = s.WorkLeft;
  if (y < s.WorkTop) y = s.WorkTop;
  return {x, y};
}

DialogPosition PlaceDialog(std::int32_t dw, std::int32_t dh, const ReferenceRect& r, const WorkAreaState& s) {
  return FitIntoWorkArea(r.left + (r.width - dw) / 2, r.top + (r.height - dh) / 2, dw, dh, s);
}

// --- the host's screen ---

namespace {

constexpr std::int32_t kBarHandle = 1;

struct ScreenView {
  ScreenRect screen;     // relative to the screen's own origin
  ScreenRect available;  // likewise
};

std::optional<ScreenView> primaryScreen() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  QRect g = screen->geometry(), a = screen->availableGeometry();
  ScreenView v;
  v.screen = {0, 0, g.width(), g.height()};
  v.available = {a.left() - g.left(), a.top() - g.top(), a.left() - g.left() + a.width(),
                 a.top() - g.top() + a.height()};
  return v;
}

}  // namespace

std::optional<ScreenRect> QtWindowQuery::barFor(const ScreenRect& s, const ScreenRect& a) {
  const std::int32_t w = s.right, h = s.bottom;
  // The band each edge leaves out; the widest one is the bar.
  const std::int32_t top = a.top, bottom = h - a.bottom, left = a.left, right = w - a.right;
  const std::int32_t widest = std::max(std::max(top, bottom), std::max(left, right));
  if (widest <= 0) return std::nullopt;
  if (bottom == widest) return ScreenRect{-2, a.bottom, w + 2, h + 2};
  if (top == widest) return ScreenRect{-2, -2, w + 2, a.top};
  if (left == widest) return ScreenRect{-2, -2, a.left, h + 2};
  return ScreenRect{a.right, -2, w + 2, h + 2};
}

std::int32_t QtWindowQuery::screenWidth() {
  auto v = primaryScreen();
  return v ? v->screen.right : 0;
}

std::int32_t QtWindowQuery::screenHeight() {
  auto v = primaryScreen();
  return v ? v->screen.bottom : 0;
}

std::int32_t QtWindowQuery::windowAt(std::int32_t x, std::int32_t y) {
  auto v = primaryScreen();
  if (!v) return 0;
  auto bar = barFor(v->screen, v->available);
  if (bar && x >= bar->left && x < bar->right && y >= bar->top && y < bar->bottom) return kBarHandle;
  return 0;
}

std::optional<ScreenRect> QtWindowQuery::windowRect(std::int32_t handle) {
  auto v = primaryScreen();
  if (!v || handle != kBarHandle) return std::nullopt;
  return barFor(v->screen, v->available);
}

std::optional<std::string> QtWindowQuery::windowTitle(std::int32_t handle) {
  if (handle != kBarHandle) return std::nullopt;
  return std::string();
}

}  // namespace logven::platform
