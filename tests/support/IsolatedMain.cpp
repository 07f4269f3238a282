/*
 * Isolates the home folders before any test runs, then runs them all.
 */
#include <gmock/gmock.h>

#include "TempHome.h"

int main(int argc, char** argv) {
  logven::testing::isolateHome();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
