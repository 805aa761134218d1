// The X11 and Wayland backends' loop: the timers run between the waits on the display, a wait
// ends for the next timer, a timer always due starves no input, and a modal loop run from a
// timer ends when a timer says so.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "backends/linux/LinuxSurfaceBackend.h"
#include "tests/backends/linux/PipeSource.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vcl::linuxui::testing::PipeSource;

// The shared loop with a pipe for the display.
class PipeBackend : public vcl::linuxui::LinuxSurfaceBackend {
 public:
  PipeBackend() { Loop().Add(Display); }
  ~PipeBackend() override { Loop().Remove(Display); }
  void WaitForEvents() override { RunTimersOrWait(); }
  void ProcessEvents() override { Poll(); }

  PipeSource Display;
};

TEST(LinuxSurfaceBackend, WaitEndsForTheNextTimerAndRunsIt) {
  PipeBackend backend;
  std::vector<int> ran;
  backend.StartTimer(20ms, [&] { ran.push_back(20); });
  backend.StartTimer(10ms, [&] { ran.push_back(10); });
  const auto start = Clock::now();
  while (ran.size() < 2 && Clock::now() - start < 5s) backend.WaitForEvents();
  EXPECT_EQ(ran, (std::vector<int>{10, 20}));
  EXPECT_GE(Clock::now() - start, 20ms);
  EXPECT_EQ(backend.Display.ProtocolErrors, 0);
}

TEST(LinuxSurfaceBackend, InputEndsTheWaitBeforeALaterTimer) {
  PipeBackend backend;
  bool ran = false;
  backend.StartTimer(10s, [&] { ran = true; });
  backend.Display.Send();
  const auto start = Clock::now();
  backend.WaitForEvents();
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_FALSE(ran);
  EXPECT_EQ(backend.Display.Calls, std::vector<bool>{true});
}

// A key repeat faster than the timers tick is a timer always due: each round still reads the
// display, where the key's release waits.
TEST(LinuxSurfaceBackend, ATimerAlwaysDueLeavesEveryRoundReadingTheDisplay) {
  PipeBackend backend;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    backend.StartTimer(0ms, again);
  };
  backend.StartTimer(0ms, again);
  backend.Display.Send();
  backend.WaitForEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(backend.Display.Calls, std::vector<bool>{true});
  backend.WaitForEvents();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(backend.Display.Calls, (std::vector<bool>{true, false})) << "looked, no input";
  EXPECT_EQ(backend.Display.ProtocolErrors, 0);
}

TEST(LinuxSurfaceBackend, ProcessEventsRunsOnlyTimersDueAndNeverBlocks) {
  PipeBackend backend;
  std::vector<int> ran;
  const auto later = backend.StartTimer(10s, [&] { ran.push_back(10); });
  backend.StartTimer(0ms, [&] { ran.push_back(0); });
  const auto start = Clock::now();
  backend.ProcessEvents();
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_EQ(ran, std::vector<int>{0});
  backend.StopTimer(later);
  backend.ProcessEvents();
  EXPECT_EQ(ran, std::vector<int>{0});
}

// An error box shown from a scroll bar's repeat runs its loop inside the timer's callback; the
// timer that closes it must end that loop's wait, with no input to wake it.
TEST(LinuxSurfaceBackend, ModalLoopInATimerEndsByATimer) {
  PipeBackend backend;
  bool closed = false;
  bool returned = false;
  backend.StartTimer(0ms, [&] {
    backend.StartTimer(10ms, [&] { closed = true; });
    const auto start = Clock::now();
    while (!closed && Clock::now() - start < 5s) backend.WaitForEvents();
    returned = true;
  });
  backend.WaitForEvents();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(returned);
  EXPECT_EQ(backend.Display.ProtocolErrors, 0);
}

}  // namespace
