// The checker client in headless weston (run-in-weston.sh): it is shown, and
// weston-screenshooter's picture holds its buffer pixel for pixel wherever the shell put it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ClientProcess.h"
#include "Screenshot.h"
#include "ShellCommand.h"
#include "TempDir.h"

namespace {

using namespace std::chrono_literals;
using testsupport::RunCommand;
using testsupport::ShellQuote;

// Bounds two waits in turn, the client's first frame and then the screenshot retries, so a failing
// run can take about twice this long.
constexpr auto kTimeout = 10s;
constexpr auto kRetry = 200ms;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The screen, through weston-screenshooter's PNG and ImageMagick.
std::optional<wltest::Screenshot> TakeScreenshot(const testsupport::TempDir& Folder) {
  // Retries reuse the folder. Without removing the old pictures, the wildcard given to convert
  // could match several files and its output would hold more than one image.
  const auto taken = RunCommand("cd " + ShellQuote(Folder.Path().string()) +
                                " && rm -f wayland-screenshot-*.png && weston-screenshooter");
  if (taken.ExitCode != 0) return std::nullopt;
  const auto converted = RunCommand("convert " + ShellQuote(Folder.Path().string()) +
                                    "/wayland-screenshot-*.png -alpha off ppm:- 2>/dev/null");
  if (converted.ExitCode != 0) return std::nullopt;
  return wltest::Screenshot(converted.Output);
}

TEST(WestonTest, ScreenshotShowsTheBufferPixelForPixel) {
  ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr) << "run this in run-in-weston.sh";
  wltest::ClientProcess client(
      {WL_CHECKER, std::to_string(kWidth), std::to_string(kHeight), "checker"});
  // WaitForLine() matches a prefix but returns the whole line, and "" on timeout or when the
  // output ends, so this comparison also rejects a longer line.
  ASSERT_EQ(client.WaitForLine("frame done", kTimeout), "frame done") << "the client was not shown";
  const testsupport::TempDir folder;
  std::optional<std::pair<int, int>> found;
  bool screenshot_taken = false;
  // A frame callback does not prove that a screenshot already shows the window, so pictures are
  // taken until one matches or time runs out.
  for (const auto deadline = std::chrono::steady_clock::now() + kTimeout;
       !found && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(kRetry)) {
    const auto screen = TakeScreenshot(folder);
    // Kept across attempts, so that a failure tells a broken screenshot tool from a picture
    // without the checkerboard.
    screenshot_taken = screenshot_taken || screen.has_value();
    if (screen) found = screen->FindChecker(kWidth, kHeight);
  }
  ASSERT_TRUE(screenshot_taken) << "weston-screenshooter took no screenshot";
  EXPECT_TRUE(found.has_value()) << "no " << kWidth << " x " << kHeight
                                 << " checkerboard on the screen";
}

}  // namespace
