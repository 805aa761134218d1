// The checker client starts and closes in headless mutter (run-in-mutter.sh): it is configured,
// its first frame is shown, and it ends cleanly when told to.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "ClientProcess.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTimeout = 10s;

TEST(MutterTest, ClientStartsShowsAFrameAndCloses) {
  ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr) << "run this in run-in-mutter.sh";
  wltest::ClientProcess client({WL_CHECKER});
  EXPECT_NE(client.WaitForLine("configure ", kTimeout), "");
  EXPECT_EQ(client.WaitForLine("frame done", kTimeout), "frame done");
  EXPECT_EQ(client.Finish(kTimeout), 0);
}

}  // namespace
