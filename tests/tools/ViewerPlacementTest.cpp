// A text display or the help viewer opens beside the window that started it, inside the work area,
// and later ones step aside from earlier ones.
#include <gtest/gtest.h>

#include "HelpArgs.h"
#include "platform/Launcher.h"
#include "platform/ViewerOptions.h"
#include "platform/WorkArea.h"

using namespace logven::platform;

namespace {

// One placement: the starting window's rectangle, how many viewers it started before, and where
// the 500 x 400 viewer should land.
struct PlaceCase {
  const char* what;
  ScreenRect from;
  std::int32_t started;
  DialogPosition expected;
};

class PlaceBeside : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBeside, OpensBesideOrCascadedInsideTheWorkArea) {
  const PlaceCase& c = GetParam();
  // 1024 x 768 with a task bar of 32 pixels along the bottom; the viewer is 500 x 400.
  const WorkAreaState area{0, 0, 0, 1024, 736};
  // With the starter at {10, 20, 410, 320} the viewer goes to x 410 at its top; each earlier start
  // steps it 28 down and 28 outward, so on the left two starts give 100 - 56 = 44 and 50 + 56 =
  // 106. Starting at y 500, 500 + 400 would pass 736, so y becomes 736 - 400 = 336.
  EXPECT_EQ(placeBeside(500, 400, c.from, c.started, area), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBeside,
    ::testing::Values(PlaceCase{"room on the right", {10, 20, 410, 320}, 0, {410, 20}},
                      PlaceCase{"the next one steps down and right", {10, 20, 410, 320}, 1, {438, 48}},
                      PlaceCase{"room on the left only", {600, 50, 1000, 350}, 0, {100, 50}},
                      PlaceCase{"the next one on the left steps down and left", {600, 50, 1000, 350}, 2, {44, 106}},
                      PlaceCase{"no room beside: cascaded from the corner", {100, 100, 900, 700}, 0, {128, 128}},
                      PlaceCase{"pushed up into the work area", {10, 500, 410, 700}, 0, {410, 336}}),
    [](const auto& param) { return std::to_string(param.index); });

TEST(ViewerOrigin, TheLauncherGivesItToOurOwnViewersOnlyAndTheyReadItBack) {
  LaunchPlan plan{"/opt/lv/logven-notepad", {"--at=5", "/x/LOGVEN$$.TXT"}, std::nullopt};
  addViewerOrigin(plan, "/opt/lv", ScreenRect{10, 20, 410, 320}, 3);
  ASSERT_EQ(plan.arguments.size(), 3u);
  // The corners become left, top, width and height, with the start count last, and the origin goes
  // first among the arguments.
  EXPECT_EQ(plan.arguments.front(), "--near=10,20,400,300,3");
  std::vector<std::string> args = plan.arguments;
  EXPECT_EQ(takeViewerOrigin(args), (ViewerOrigin{10, 20, 400, 300, 3}));
  std::string error;
  // Once the origin is taken out, the remaining hint and the path parse as before.
  EXPECT_EQ(takeViewerHints(args, &error).at, 5);
  EXPECT_EQ(args, std::vector<std::string>{"/x/LOGVEN$$.TXT"});

  LaunchPlan help{"/opt/lv/logven-help", {"/opt/lv/LOGVEN.HLP"}, std::nullopt};
  addViewerOrigin(help, "/opt/lv", ScreenRect{0, 0, 100, 100}, 0);
  QStringList helpArgs;
  for (const std::string& arg : help.arguments) helpArgs << QString::fromStdString(arg);
  const logven::help::HelpArgs parsed = logven::help::parseHelpArgs(helpArgs);
  EXPECT_TRUE(parsed.error.isEmpty());
  EXPECT_EQ(parsed.file, QStringLiteral("/opt/lv/LOGVEN.HLP"));
  EXPECT_EQ(parsed.origin, (ViewerOrigin{0, 0, 100, 100, 0}));

  // Another editor named in the settings knows nothing of it.
  LaunchPlan other{"/usr/bin/mousepad", {"/x/A.TXT"}, std::nullopt};
  // A program outside the given directory gets no origin argument.
  addViewerOrigin(other, "/opt/lv", ScreenRect{0, 0, 100, 100}, 0);
  EXPECT_EQ(other.arguments, std::vector<std::string>{"/x/A.TXT"});

  // Each bad form is refused: three fields, a zero width, letters, and six fields.
  for (const char* bad : {"--near=1,2,3", "--near=1,2,0,4,0", "--near=a,b,c,d,e", "--near=1,2,3,4,5,6"})
    EXPECT_FALSE(readViewerOrigin(bad).has_value()) << bad;
}

}  // namespace
