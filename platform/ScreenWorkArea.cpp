/*
 * Reports the host's primary screen to work-area detection as a WindowQuery. It gives the screen's
 * size and one bar window: the band that Qt's available geometry leaves out. primaryScreen turns
 * both Qt rectangles into screen-relative edges, barFor picks the widest uncovered band, and
 * windowAt and windowRect report that band under one fixed handle. Each call reads the screen
 * again, so nothing is cached. Without a Qt Gui application, the size queries give 0 and no window
 * is found.
 */
#include "platform/ScreenWorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace logven::platform {
namespace {

constexpr std::int32_t kBarHandle = 1;

struct ScreenView {
  ScreenRect screen;     // relative to the screen's own origin
  ScreenRect available;  // likewise
};

std::optional<ScreenView> primaryScreen() {
  // The cast rejects a bare core application, so QGuiApplication::primaryScreen is only called
  // when a Gui application exists.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  QRect g = screen->geometry(), a = screen->availableGeometry();
  ScreenView v;
  v.screen = {0, 0, g.width(), g.height()};
  // ScreenRect holds edges, not sizes. Geometry at x 1920 of 1920x1080 with available height 1040
  // gives available {0,0,1920,1040}.
  v.available = {a.left() - g.left(), a.top() - g.top(), a.left() - g.left() + a.width(),
                 a.top() - g.top() + a.height()};
  return v;
}

}  // namespace

std::optional<ScreenRect> QtWindowQuery::barFor(const ScreenRect& s, const ScreenRect& a) {
  // The screen rectangle starts at 0,0, so its right and bottom edges are its width and height.
  const std::int32_t w = s.right, h = s.bottom;
  // The band each edge leaves out; the widest one is the bar.
  const std::int32_t top = a.top, bottom = h - a.bottom, left = a.left, right = w - a.right;
  const std::int32_t widest = std::max(std::max(top, bottom), std::max(left, right));
  if (widest <= 0) return std::nullopt;
  // On a 1920x1080 screen with available bottom 1040, only the bottom band is 40 wide, giving
  // {-2,1040,1922,1082}. Ties go to bottom, then top, then left.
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
  // Right and bottom edges are exclusive.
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
  // The bar exists but has an empty title, unlike an unknown handle, which gives nullopt.
  return std::string();
}

bool DetectWorkArea(WorkAreaState& state) {
  QtWindowQuery query;
  return DetectWorkArea(state, query);
}

}  // namespace logven::platform
