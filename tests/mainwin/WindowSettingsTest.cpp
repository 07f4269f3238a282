#include <gtest/gtest.h>

#include "mainwin/WindowSettings.h"

using namespace logven::mainwin;

TEST(WindowSettingsTest, IntegersAndFlagsFallBackToTheirDefaults) {
  struct Case {
    std::string text;
    int asInt;        // SettingInt(text, 7)
    bool flagOnDef;   // SettingFlag(text, true)
    bool flagOffDef;  // SettingFlag(text, false)
  };
  const Case cases[] = {
      {"", 7, true, false},           {"1", 1, true, true},
      {"0", 0, false, false},         {"yes", 7, true, false},
      {"2", 2, true, true},           {"-1", -1, true, true},
      {"  12", 12, true, true},       {"+3", 3, true, true},
      {"12 ", 7, true, false},        {"1.5", 7, true, false},
      {"-", 7, true, false},          {"2147483647", 2147483647, true, true},
      {"2147483648", 7, true, false}, {"-2147483648", -2147483647 - 1, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SettingInt(c.text, 7), c.asInt) << c.text;
    EXPECT_EQ(SettingFlag(c.text, true), c.flagOnDef) << c.text;
    EXPECT_EQ(SettingFlag(c.text, false), c.flagOffDef) << c.text;
  }
}

TEST(WindowSettingsTest, PlacementTextRoundTripsAndRejectsBadParts) {
  EXPECT_EQ(ParsePlacement("10,20,435,300"), (Rect{10, 20, 435, 300}));
  EXPECT_EQ(ParsePlacement("-5,-6,400,200"), (Rect{-5, -6, 400, 200}));
  EXPECT_EQ(FormatPlacement(Rect{-5, 6, 7, 8}), "-5,6,7,8");
  for (const char* bad : {"", "1,2,3", "a,b,c,d", "1,2,3,4,5", "1,,3,4", "1,2,3,x"})
    EXPECT_FALSE(ParsePlacement(bad).has_value()) << bad;
}

TEST(WindowSettingsTest, PlacementOfTheWindowAtCreation) {
  const Size screen{1024, 768};
  const Size before{443, 320};
  const Rect work{0, 0, 1024, 728};  // a taskbar of 40 at the bottom
  const Rect centred{(1024 - 443) / 2, (768 - 320) / 2, 435, 300};
  struct Case {
    const char* fp;
    Rect expected;
  };
  const Case cases[] = {
      {"", centred},
      {"1,2,3", centred},
      {"a,b,c,d", centred},
      {"100,50,500,400", {100, 50, 500, 400}},
      {"10,10,2000,300", centred},                // wider than the screen
      {"10,10,300,769", centred},                 // taller than the screen
      {"-50,-60,500,400", {0, 0, 500, 400}},      // pulled to the work area's top-left corner
      {"900,700,500,400", {524, 328, 500, 400}},  // pulled back from the right and bottom edges
      {"100,100,1024,768", {0, 0, 1024, 768}},    // larger than the work area: top-left corner
      {"10,10,0,300", centred},                   // a window of no size is not usable
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceMainWindow(c.fp, screen, before, work), c.expected) << c.fp;

  // The work area may start away from the origin (a taskbar at the top or left).
  EXPECT_EQ(PlaceMainWindow("-1,-1,400,300", screen, before, Rect{60, 30, 964, 738}), (Rect{60, 30, 400, 300}));
}

TEST(WindowSettingsTest, StoredLayoutOutsideTheItemsChoosesNone) {
  const std::pair<const char*, int> cases[] = {{"", 0},   {"0", 0},  {"4", 4},   {"6", 6},
                                               {"7", -1}, {"9", -1}, {"-1", -1}, {"x", 0}};
  for (const auto& [text, index] : cases) EXPECT_EQ(HostIndexFromSetting(text, 7), index) << text;
}
