// The error box under a window manager that maps it half a minute late. The program waits for
// nothing of it meanwhile: it takes no CPU to speak of, repaints its form when that is exposed,
// and keeps the form from closing or pressing again while the box is up. Once the box is
// there, Return closes it and the next press works; closing the form then ends the program.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClientProcess.h"
#include "StandInWindowManager.h"
#include "TempDir.h"
#include "XvfbServer.h"

namespace {

using namespace std::chrono_literals;

constexpr auto Late = 30s;
constexpr auto Bound = 20s;
constexpr auto RepaintBound = 2s;
// CPU time the program may spend in the whole wait for the box.
constexpr auto MostCpuWhileWaiting = 300ms;

// User and system time the process has spent so far.
std::chrono::milliseconds CpuTime(pid_t Pid) {
  std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // After the command's closing parenthesis: state is field 3, utime and stime 14 and 15.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long long user = 0;
  long long system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoll(field);
    if (i == 15) system = std::stoll(field);
  }
  const long ticks = ::sysconf(_SC_CLK_TCK);
  return std::chrono::milliseconds((user + system) * 1000 / ticks);
}

TEST(LateBox, TheProgramServesItsFormUntilTheWindowManagerMapsTheBox) {
  const reliability::XvfbServer server;
  reliability::StandInWindowManager wm(server.Name(), Late);
  const testsupport::TempDir folder;  // no 1.ima: each press shows the box
  setenv("DISPLAY", server.Name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  wltest::ClientProcess program(
      {"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" 2>&1", IMAVIEW_PROGRAM, folder.Path().string()});

  ASSERT_TRUE(wm.ServeUntil([&] { return !wm.Requested().empty(); }, Bound)) << "no form";
  const ::Window form = wm.Requested().front();
  wm.Serve(300ms);
  wm.PressKey(XK_space);
  ASSERT_TRUE(wm.ServeUntil([&] { return wm.Requested().size() == 2; }, Bound)) << "no box";
  const ::Window box = wm.Requested().back();
  ASSERT_TRUE(wm.IsDialog(box));
  const auto asked = std::chrono::steady_clock::now();
  const auto cpuBefore = CpuTime(program.Pid());

  // While the box waits for its map: the form repaints what was covered ...
  wm.Serve(200ms);
  const std::vector<unsigned long> shown = wm.Pixels(form);
  wm.CoverAndUncover(form);
  EXPECT_TRUE(wm.ServeUntil([&] { return wm.Pixels(form) == shown; }, RepaintBound))
      << "the form was not repainted once exposed";
  // ... and neither closes nor takes a press.
  wm.AskToClose(form);
  wm.Focus(form);
  wm.PressKey(XK_space);
  wm.ServeUntil([&] { return wm.IsMapped(box); }, Late + Bound);
  const auto waited = std::chrono::steady_clock::now() - asked;
  const auto cpu = CpuTime(program.Pid()) - cpuBefore;
  std::printf(
      "late box: mapped after %lld ms; the program spent %lld ms of CPU meanwhile\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()),
      static_cast<long long>(cpu.count()));
  ASSERT_TRUE(wm.IsMapped(box));
  EXPECT_LT(cpu, MostCpuWhileWaiting);
  EXPECT_EQ(wm.Requested().size(), 2u) << "the disabled form took a press";
  EXPECT_TRUE(wm.IsMapped(form)) << "the form closed under its box";

  // Return closes the box; the next press shows a box again, mapped at once now.
  wm.Serve(200ms);
  wm.PressKey(XK_Return);
  ASSERT_TRUE(wm.ServeUntil([&] { return !wm.IsMapped(box); }, Bound)) << "Return left the box";
  wm.SetDialogDelay(0ms);
  wm.Focus(form);
  wm.PressKey(XK_space);
  ASSERT_TRUE(wm.ServeUntil([&] { return wm.Requested().size() == 3; }, Bound))
      << "the next press showed nothing";
  const ::Window next = wm.Requested().back();
  ASSERT_TRUE(wm.ServeUntil([&] { return wm.IsMapped(next); }, Bound));
  wm.Serve(200ms);
  wm.PressKey(XK_Return);
  ASSERT_TRUE(wm.ServeUntil([&] { return !wm.IsMapped(next); }, Bound));

  // Now the form closes, and the program ends with it.
  wm.AskToClose(form);
  wm.Serve(500ms);
  EXPECT_EQ(program.Finish(Bound), 0);
  std::string output;
  for (const std::string& line : program.Lines()) output += line + "\n";
  EXPECT_EQ(output, "");
}

}  // namespace
