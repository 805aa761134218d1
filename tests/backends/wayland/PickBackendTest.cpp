// Which display the program speaks: Wayland only where WAYLAND_DISPLAY names a compositor that
// answers, never libwayland's own guess of wayland-0; with neither display, a line naming what
// was tried and exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "TestCompositor.h"
#include "backends/PickBackend.h"
#include "backends/wayland/Backend.h"

namespace {

class PickBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
};

TEST_F(PickBackendTest, SpeaksWaylandToTheCompositorWaylandDisplayNames) {
  const wltest::TestCompositor compositor;
  setenv("WAYLAND_DISPLAY", compositor.SocketPath().c_str(), 1);
  const std::unique_ptr<vcl::backend::Backend> picked = vcl::backend::PickBackend();
  EXPECT_NE(dynamic_cast<vcl::wayland::Backend*>(picked.get()), nullptr);
}

TEST_F(PickBackendTest, ACompositorThatDoesNotAnswerIsNamedWhenNothingElseIsThere) {
  EXPECT_EXIT(
      {
        setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-9", 1);
        vcl::backend::PickBackend();
        std::exit(3);
      },
      testing::ExitedWithCode(1),
      "^imaview: cannot open display: no Wayland compositor at /nonexistent/wayland-9, no "
      "DISPLAY\n$");
}

TEST_F(PickBackendTest, WithoutWaylandDisplayWayland0IsNotTried) {
  // A compositor where libwayland would look by itself.
  const wltest::TestCompositor compositor;
  const std::filesystem::path socket(compositor.SocketPath());
  setenv("XDG_RUNTIME_DIR", socket.parent_path().c_str(), 1);
  std::filesystem::rename(socket, socket.parent_path() / "wayland-0");
  for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EXIT(
        {
          if (empty != nullptr) setenv("WAYLAND_DISPLAY", empty, 1);
          vcl::backend::PickBackend();
          std::exit(3);
        },
        testing::ExitedWithCode(1), "^imaview: cannot open display")
        << (empty == nullptr ? "unset" : "empty");
  }
}

}  // namespace
