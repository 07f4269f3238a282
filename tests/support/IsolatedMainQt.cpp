#include <gmock/gmock.h>

#include <QApplication>
#include <cstdlib>

#include "TempHome.h"

// Window suites: the home is isolated first, then one QApplication on the offscreen platform
// (unless a display was asked for explicitly) lives for the whole run.
int main(int argc, char** argv) {
  logven::testing::isolateHome();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
