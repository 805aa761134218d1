// The checker client in headless sway (run-in-sway.sh), driven as a test of the Wayland
// backend will drive it: screen pixels through grim, keys through wtype, the pointer through
// swaymsg. Runs at whatever output scale the script set; the client draws at that scale, so
// each buffer pixel must be one screen pixel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "ClientProcess.h"
#include "Screenshot.h"
#include "ShellCommand.h"

namespace {

using namespace std::chrono_literals;
using testsupport::RunCommand;
using wltest::ClientProcess;
using wltest::Screenshot;

constexpr auto kTimeout = 10s;
constexpr auto kRetry = 100ms;
constexpr int kCursorCorner = 64;  // pixels: room for the cursor at scale 2

class SwayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr) << "run this in run-in-sway.sh";
    ASSERT_NE(std::getenv("IMAVIEW_SWAYSOCK"), nullptr) << "run this in run-in-sway.sh";
  }

  void SetUp() override {
    client_ = std::make_unique<ClientProcess>(std::vector<std::string>{WL_CHECKER});
    // sway tiles the one window over the whole output, in logical pixels.
    const std::string scaled =
        client_->WaitForLine("configure " + std::to_string(1024 / Scale()), kTimeout);
    ASSERT_FALSE(scaled.empty()) << "no full-output configure; the client said:\n" << Said();
  }

  // The output's scale, as the client heard it.
  int Scale() {
    const std::string line = client_->WaitForLine("output scale ", 2s);
    return line.empty() ? 1 : std::stoi(line.substr(std::string("output scale ").size()));
  }

  // Whether some line the client printed within the timeout holds Part.
  bool SaidSomething(const std::string& Part) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    for (;;) {
      for (const std::string& line : client_->Lines()) {
        if (line.find(Part) != std::string::npos) return true;
      }
      if (std::chrono::steady_clock::now() > deadline) return false;
      client_->WaitForLine("\n", kRetry);  // reads what came meanwhile
    }
  }

  std::string Said() const {
    std::string text;
    for (const std::string& line : client_->Lines()) text += "  " + line + "\n";
    return text;
  }

  std::unique_ptr<ClientProcess> client_;
};

TEST_F(SwayTest, ScreenShowsTheBufferPixelForPixel) {
  // wlroots draws the cursor into the frame: into the bottom-right corner with it, and that
  // corner is left out.
  ASSERT_EQ(RunCommand("swaymsg seat seat0 cursor set 100000 100000").ExitCode, 0);
  std::string why = "no screenshot";
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  bool shown = false;
  while (!shown && std::chrono::steady_clock::now() < deadline) {
    const auto grab = RunCommand("grim -t ppm - 2>/dev/null");
    ASSERT_EQ(grab.ExitCode, 0) << "grim failed";
    const Screenshot screen(grab.Output);
    // The whole output is the window, at the buffer's own pixels.
    const int width = screen.Width();
    const int above = screen.Height() - kCursorCorner;
    shown = screen.ShowsChecker(0, 0, width, above, &why) &&
            screen.ShowsChecker(0, above, width - kCursorCorner, kCursorCorner, &why, 0, above);
    if (!shown) std::this_thread::sleep_for(kRetry);
  }
  EXPECT_TRUE(shown) << why;
}

TEST_F(SwayTest, KeysTypedWithWtypeReachTheClient) {
  // wtype brings its own keymap, so only the keys' names are sure, not their codes.
  ASSERT_EQ(RunCommand("wtype -k Return").ExitCode, 0);
  EXPECT_TRUE(SaidSomething(" Return pressed")) << Said();
  ASSERT_EQ(RunCommand("wtype a").ExitCode, 0);
  EXPECT_TRUE(SaidSomething(" a pressed")) << Said();
  EXPECT_TRUE(SaidSomething(" a released")) << Said();
}

TEST_F(SwayTest, SwaymsgMovesAndClicksThePointer) {
  // The window covers the output, so the pointer may have entered it already.
  ASSERT_EQ(RunCommand("swaymsg seat seat0 cursor set 40 30").ExitCode, 0);
  EXPECT_TRUE(SaidSomething(" 40 30")) << Said();
  ASSERT_EQ(RunCommand("swaymsg seat seat0 cursor move 5 6").ExitCode, 0);
  EXPECT_TRUE(SaidSomething("motion 45 36")) << Said();
  ASSERT_EQ(RunCommand("swaymsg seat seat0 cursor press button1").ExitCode, 0);
  ASSERT_EQ(RunCommand("swaymsg seat seat0 cursor release button1").ExitCode, 0);
  EXPECT_TRUE(SaidSomething("button 272 pressed")) << Said();
  EXPECT_TRUE(SaidSomething("button 272 released")) << Said();
}

TEST_F(SwayTest, TreeNamesTheWindowByTitleAndAppId) {
  const auto tree = RunCommand("swaymsg -t get_tree");
  ASSERT_EQ(tree.ExitCode, 0) << tree.Output;
  EXPECT_NE(tree.Output.find("\"app_id\": \"org.imaview.WlChecker\""), std::string::npos)
      << tree.Output;
  EXPECT_NE(tree.Output.find("\"name\": \"wl-checker\""), std::string::npos);
}

}  // namespace
