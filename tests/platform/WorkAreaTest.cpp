/*
 * Tests taskbar detection, the work area derived from it, and dialog placement, all against a fake
 * window system. FakeScreen implements WindowQuery over a list of rectangles, so DetectWorkArea
 * probes it through windowAt, windowRect and windowTitle. A WorkAreaState keeps the found
 * taskbar's handle from one call to the next. PlaceDialog and chooseReference are then checked on
 * fixed numbers. QtWindowQuery::barFor turns a screen's available geometry into a bar, and the
 * same detection must read the available geometry back from it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <map>

#include "platform/ScreenWorkArea.h"

namespace logven::platform {
namespace {

// A screen of windows given by rectangle and title; the first listed lies on top.
class FakeScreen : public WindowQuery {
 public:
  // One fake window; handle is what windowAt reports for a hit, with 0 kept for no window.
  struct Window {
    std::int32_t handle;
    ScreenRect rect;
    std::optional<std::string> title;  // nullopt: the title cannot be read
  };
  std::int32_t w = 800, h = 600;
  std::vector<Window> windows;

  std::int32_t screenWidth() override { return w; }
  std::int32_t screenHeight() override { return h; }
  // Scans in list order and returns the first hit, which is why earlier windows lie on top; the
  // rectangle is half open, so a point on right or bottom misses.
  std::int32_t windowAt(std::int32_t x, std::int32_t y) override {
    for (const auto& win : windows)
      if (x >= win.rect.left && x < win.rect.right && y >= win.rect.top && y < win.rect.bottom) return win.handle;
    return 0;
  }
  // An unknown handle gives nullopt, as a window that has gone away would.
  std::optional<ScreenRect> windowRect(std::int32_t handle) override {
    for (const auto& win : windows)
      if (win.handle == handle) return win.rect;
    return std::nullopt;
  }
  // Returns the window's stored title as is, including nullopt for a title that cannot be read; an
  // unknown handle also gives nullopt.
  std::optional<std::string> windowTitle(std::int32_t handle) override {
    for (const auto& win : windows)
      if (win.handle == handle) return win.title;
    return std::nullopt;
  }
};

struct AreaCase {
  const char* name;
  std::vector<FakeScreen::Window> windows;
  bool found;
  // The brace order of the expected values follows the field list written here.
  WorkAreaState area;  // TaskbarHandle, WorkLeft, WorkTop, WorkWidth, WorkHeight
};

// The 800 x 600 screen and its cases.
TEST(DetectWorkArea, Screen800x600) {
  const std::string noTitle;
  // Expected areas come from the bar's inner edge: a bottom bar with top 570 gives WorkHeight 570,
  // and a left bar with right edge 60 gives WorkLeft 60 and WorkWidth 800 - 60 = 740. The size
  // limit sits at 302: a bar from 300 to 602 is 302 tall and counts, while one from 299 is 303
  // tall and does not. A side bar reaching 403 is 405 wide and also fails. With no bar found, the
  // area is the whole 800 x 600 screen with handle 0.
  const AreaCase cases[] = {
      {"bottom taskbar", {{7, {-2, 570, 802, 602}, noTitle}}, true, {7, 0, 0, 800, 570}},
      {"top taskbar", {{7, {-2, -2, 802, 30}, noTitle}}, true, {7, 0, 30, 800, 570}},
      {"left taskbar", {{7, {-2, -2, 60, 602}, noTitle}}, true, {7, 60, 0, 740, 600}},
      {"right taskbar", {{7, {740, -2, 802, 602}, noTitle}}, true, {7, 0, 0, 740, 600}},
      {"flush bar is no taskbar", {{7, {0, 570, 800, 600}, noTitle}}, false, {0, 0, 0, 800, 600}},
      {"bar of 302 pixels is still one", {{7, {-2, 300, 802, 602}, noTitle}}, true, {7, 0, 0, 800, 300}},
      {"taller bar is not", {{7, {-2, 299, 802, 602}, noTitle}}, false, {0, 0, 0, 800, 600}},
      {"wider side bar is not", {{7, {-2, -2, 403, 602}, noTitle}}, false, {0, 0, 0, 800, 600}},
      {"bar with a title", {{7, {-2, 570, 802, 602}, std::string("Program")}}, false, {0, 0, 0, 800, 600}},
      {"title that cannot be read", {{7, {-2, 570, 802, 602}, std::nullopt}}, false, {0, 0, 0, 800, 600}},
      {"maximised window", {{3, {-4, -4, 804, 604}, std::string("LOGVEN")}}, false, {0, 0, 0, 800, 600}},
      {"whole desktop", {{3, {0, 0, 800, 600}, noTitle}}, false, {0, 0, 0, 800, 600}},
      {"nothing at the corners", {}, false, {0, 0, 0, 800, 600}},
      {"smallest handle of two bars",
       {{9, {-2, 570, 802, 602}, noTitle}, {4, {-2, -2, 802, 30}, noTitle}},
       true,
       {4, 0, 30, 800, 570}},
      {"two bars meeting in the middle",
       {{7, {-2, -2, 802, 300}, noTitle}, {8, {-2, 300, 802, 602}, noTitle}},
       true,
       {7, 0, 300, 800, 300}},
      {"side bar that leaves no room", {{7, {0, -2, 400, 602}, noTitle}}, false, {0, 0, 0, 800, 600}},
  };
  for (const auto& c : cases) {
    // A fresh screen and state for each case, so no taskbar stored by an earlier case is followed.
    FakeScreen screen;
    screen.windows = c.windows;
    WorkAreaState state;
    EXPECT_EQ(DetectWorkArea(state, screen), c.found) << c.name;
    EXPECT_EQ(state.TaskbarHandle, c.area.TaskbarHandle) << c.name;
    EXPECT_EQ(state.WorkLeft, c.area.WorkLeft) << c.name;
    EXPECT_EQ(state.WorkTop, c.area.WorkTop) << c.name;
    EXPECT_EQ(state.WorkWidth, c.area.WorkWidth) << c.name;
    EXPECT_EQ(state.WorkHeight, c.area.WorkHeight) << c.name;
  }
}

// Once found, the taskbar is followed where it goes, and forgotten when it leaves no room or vanishes.
TEST(DetectWorkArea, StoredTaskbarIsFollowed) {
  FakeScreen screen;
  screen.windows = {{7, {-2, 570, 802, 602}, std::string()}};
  WorkAreaState state;
  // Handle 7 is now stored; later calls follow it through windowRect, so the title it gains next
  // no longer matters.
  ASSERT_TRUE(DetectWorkArea(state, screen));

  screen.windows = {{7, {-2, -2, 60, 602}, std::string("now with a title")}};  // moved, no probe needed
  EXPECT_TRUE(DetectWorkArea(state, screen));
  EXPECT_EQ(state.TaskbarHandle, 7);
  EXPECT_EQ(state.WorkLeft, 60);
  EXPECT_EQ(state.WorkWidth, 740);

  screen.windows = {{7, {-2, 0, 802, 602}, std::string()}};  // a bottom bar grown to the top: no room
  // When the followed bar leaves no room, the state falls back to handle 0 and the full screen.
  EXPECT_FALSE(DetectWorkArea(state, screen));
  EXPECT_EQ(state.TaskbarHandle, 0);
  EXPECT_EQ(state.WorkHeight, 600);

  screen.windows = {{7, {-2, 570, 802, 602}, std::string()}};
  ASSERT_TRUE(DetectWorkArea(state, screen));
  screen.windows.clear();  // the taskbar's window is gone
  // A stored handle that windowRect no longer knows resets the state in the same way.
  EXPECT_FALSE(DetectWorkArea(state, screen));
  EXPECT_EQ(state.TaskbarHandle, 0);
  EXPECT_EQ(state.WorkWidth, 800);
  EXPECT_EQ(state.WorkHeight, 600);
}

TEST(PlaceDialog, CentresAndPushesIntoTheWorkArea) {
  const WorkAreaState bottom{7, 0, 0, 800, 570};
  // Worked example for "pushed left and up": centring gives x = 600 + (200 - 300) / 2 = 550 and y
  // = 450 + (150 - 200) / 2 = 425. Then 550 + 300 > 800 moves x to 500, and 425 + 200 > 570 moves
  // y to 370. In "truncating division", (200 - 101) / 2 = 49.
  const struct {
    const char* name;
    std::int32_t dw, dh;
    ReferenceRect ref;
    WorkAreaState area;
    DialogPosition at;
  } cases[] = {
      {"pushed left and up", 300, 200, {600, 450, 200, 150}, bottom, {500, 370}},
      {"centred", 200, 100, {100, 100, 400, 300}, bottom, {200, 200}},
      {"wider than the screen", 900, 200, {600, 450, 200, 150}, bottom, {0, 370}},
      {"wider, reference at the left", 900, 200, {-300, 0, 100, 100}, bottom, {0, 0}},
      {"taller than the work area", 200, 700, {0, 0, 800, 600}, bottom, {300, 0}},
      {"pushed right and down past a left and top bar", 100, 100, {0, 0, 10, 10}, {7, 60, 30, 740, 570}, {60, 30}},
      {"truncating division", 101, 101, {0, 0, 200, 200}, bottom, {49, 49}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceDialog(c.dw, c.dh, c.ref, c.area), c.at) << c.name;
}

TEST(PlaceDialog, ReferenceByPreference) {
  const WorkAreaState area{0, 0, 30, 800, 570};
  const ScreenRect source{10, 20, 110, 220}, main{300, 200, 700, 500};
  // The source window's rectangle wins over the main window's, and the work area is used when
  // neither exists; right and bottom become width and height, for example 110 - 10 = 100.
  auto r = chooseReference(source, main, area);
  EXPECT_EQ((std::vector<std::int32_t>{r.left, r.top, r.width, r.height}),
            (std::vector<std::int32_t>{10, 20, 100, 200}));
  r = chooseReference(std::nullopt, main, area);
  EXPECT_EQ((std::vector<std::int32_t>{r.left, r.top, r.width, r.height}),
            (std::vector<std::int32_t>{300, 200, 400, 300}));
  r = chooseReference(std::nullopt, std::nullopt, area);
  EXPECT_EQ((std::vector<std::int32_t>{r.left, r.top, r.width, r.height}),
            (std::vector<std::int32_t>{0, 30, 800, 570}));
}

// The host's screen: the band that the available geometry leaves out becomes a taskbar-like bar, and
// the detection then gives back exactly the available geometry.
TEST(QtWindowQuery, AvailableGeometryBecomesTheWorkArea) {
  const ScreenRect screen{0, 0, 1920, 1080};
  // The left-out band becomes a bar that overhangs the screen by 2 pixels on its outer sides, so
  // available bottom 1032 gives {-2, 1032, 1922, 1082}. With both a top panel and a left dock,
  // only the wider left dock becomes the bar.
  const struct {
    const char* name;
    ScreenRect available;
    std::optional<ScreenRect> bar;
  } cases[] = {
      {"bottom panel", {0, 0, 1920, 1032}, ScreenRect{-2, 1032, 1922, 1082}},
      {"top panel", {0, 27, 1920, 1080}, ScreenRect{-2, -2, 1922, 27}},
      {"left dock", {64, 0, 1920, 1080}, ScreenRect{-2, -2, 64, 1082}},
      {"right dock", {0, 0, 1856, 1080}, ScreenRect{1856, -2, 1922, 1082}},
      {"top panel and wider left dock", {70, 27, 1920, 1080}, ScreenRect{-2, -2, 70, 1082}},
      {"nothing left out", {0, 0, 1920, 1080}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto bar = QtWindowQuery::barFor(screen, c.available);
    EXPECT_EQ(bar, c.bar) << c.name;
    // The round trip is tried only when available left or top is zero, because one bar cannot
    // restore two left-out edges; the product is zero exactly then.
    if (!bar || c.available.left * c.available.top != 0) continue;
    FakeScreen fake;
    fake.w = 1920;
    fake.h = 1080;
    // An empty title lets the bar pass the title test, as an untitled taskbar would.
    fake.windows = {{1, *bar, std::string()}};
    WorkAreaState state;
    EXPECT_TRUE(DetectWorkArea(state, fake)) << c.name;
    EXPECT_EQ(state.WorkLeft, c.available.left) << c.name;
    EXPECT_EQ(state.WorkTop, c.available.top) << c.name;
    EXPECT_EQ(state.WorkLeft + state.WorkWidth, c.available.right) << c.name;
    EXPECT_EQ(state.WorkTop + state.WorkHeight, c.available.bottom) << c.name;
  }
}

TEST(QtWindowQuery, OffscreenScreenIsAllWorkArea) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  WorkAreaState state;
  // With no stored handle, detection probes the host's screen afresh.
  state.TaskbarHandle = 0;
  EXPECT_FALSE(DetectWorkArea(state));
  EXPECT_EQ(state.WorkWidth, screen->geometry().width());
  EXPECT_EQ(state.WorkHeight, screen->geometry().height());
}

}  // namespace
}  // namespace logven::platform
