// The main of the tests that show real windows: the backend the program would pick, installed
// for the whole run, as the program's entry installs it.
#include <gtest/gtest.h>

#include "PlatformForTests.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const vcl::backend::BackendScope platform(fwtest::PlatformForTests());
  return RUN_ALL_TESTS();
}
