// The program in a compositor that gives a test no input (weston, mutter): it shows its window
// with the app id imaview, framed by libdecor where the compositor draws no frames, and ends
// with 0 when the compositor goes away. Its Wayland traffic (WAYLAND_DEBUG) tells what it did.
// IMAVIEW_SCREENSHOT names where weston's screen is kept, for a person to look at.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>

#include "ClientProcess.h"
#include "ShellCommand.h"
#include "TempDir.h"

namespace {

using namespace std::chrono_literals;
using testsupport::RunCommand;
using testsupport::ShellQuote;

constexpr auto Timeout = 10s;

// The compositor: the process that listens on WAYLAND_DISPLAY's socket.
pid_t CompositorPid() {
  const auto listeners = RunCommand("ss -xlpn");
  const std::string socket = std::getenv("WAYLAND_DISPLAY");
  for (std::size_t at = listeners.Output.find(socket); at != std::string::npos;
       at = listeners.Output.find(socket, at + 1)) {
    const std::size_t end = listeners.Output.find('\n', at);
    const std::string rest = listeners.Output.substr(at, end - at);
    std::smatch pid;
    if (std::regex_search(rest, pid, std::regex("pid=([0-9]+)"))) return std::stoi(pid[1]);
  }
  return -1;
}

TEST(ImaviewSmokeTest, ShowsItsWindowAndEndsWithZeroWhenTheCompositorGoes) {
  ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr) << "run this in run-in-weston.sh or mutter";
  const testsupport::TempDir folder;
  // Only the lines that tell: the app id, a buffer on a surface, libdecor's subsurfaces, and
  // the program's own.
  const std::string filter =
      "sed -u -n -e 's/.*xdg_toplevel@[0-9]*\\.set_app_id(\"\\(.*\\)\")/app_id \\1/p'"
      " -e 's/.*-> wl_surface@[0-9]*\\.attach(wl_buffer.*/attach/p'"
      " -e 's/.*-> wl_subcompositor@[0-9]*\\.get_subsurface.*/subsurface/p'"
      " -e '/^imaview: /p'";
  wltest::ClientProcess program(
      {"/bin/bash", "-c",
       "set -o pipefail; cd " + ShellQuote(folder.Path().string()) + " && WAYLAND_DEBUG=client " +
           ShellQuote(IMAVIEW_PROGRAM) + " 2>&1 | " + filter});
  EXPECT_EQ(program.WaitForLine("app_id ", Timeout), "app_id imaview");
  ASSERT_EQ(program.WaitForLine("attach", Timeout), "attach") << "no frame drawn";
  if (const char* shot = std::getenv("IMAVIEW_SCREENSHOT")) {
    const auto taken = RunCommand("cd " + ShellQuote(folder.Path().string()) +
                                  " && sleep 0.5 && weston-screenshooter && mv "
                                  "wayland-screenshot-*.png " + ShellQuote(shot));
    EXPECT_EQ(taken.ExitCode, 0) << taken.Output;
    EXPECT_EQ(program.WaitForLine("subsurface", Timeout), "subsurface")
        << "weston draws no frames: libdecor must";
  }
  const pid_t compositor = CompositorPid();
  ASSERT_GT(compositor, 0) << "no process listens on " << std::getenv("WAYLAND_DISPLAY");
  ASSERT_EQ(kill(compositor, SIGTERM), 0);
  EXPECT_EQ(program.WaitForLine("imaview: ", Timeout),
            "imaview: lost the connection to the display");
  EXPECT_EQ(program.Finish(Timeout), 0);
}

}  // namespace
