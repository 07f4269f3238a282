/*
 * Calls isolateHome before Google Mock reads its flags, then runs all tests.
 */
#include <gmock/gmock.h>

#include "temp_home.h"

int main(int argc, char** argv) {
  logven::testing::isolateHome();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
