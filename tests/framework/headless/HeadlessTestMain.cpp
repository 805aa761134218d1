// The main of the suites that run on the headless backend as a whole program would: installed
// for the whole run.
#include <gtest/gtest.h>

#include "HeadlessScope.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const fwtest::HeadlessScope headless;
  return RUN_ALL_TESTS();
}
