// The poll loop over pipes standing in for display sockets: readiness, queued events, changes
// from inside callbacks, nesting, and signals during the wait.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <vector>

#include "backends/linux/EventLoop.h"
#include "tests/backends/linux/PipeSource.h"

namespace {

using namespace std::chrono_literals;
using vcl::linuxui::EventLoop;
using vcl::linuxui::testing::PipeSource;

class LinuxEventLoop : public testing::Test {
 protected:
  EventLoop Loop;
  PipeSource Source;
};

TEST_F(LinuxEventLoop, SourceIsToldWhetherItsSocketHasData) {
  Loop.Add(Source);
  Loop.Add(Source);  // once is enough
  Source.Send();
  Loop.Wait();
  Loop.Wait(5ms);
  Loop.Poll();
  Source.HangUp();
  Loop.Wait();
  EXPECT_EQ(Source.Calls, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(Source.ProtocolErrors, 0);
}

TEST_F(LinuxEventLoop, WaitWithoutInputLastsItsTimeout) {
  Loop.Add(Source);
  const auto start = EventLoop::Clock::now();
  Loop.Wait(30ms);
  EXPECT_GE(EventLoop::Clock::now() - start, 30ms);
  EXPECT_EQ(Source.Calls, std::vector<bool>{false});
}

TEST_F(LinuxEventLoop, QueuedEventsAreHandledWithoutBlocking) {
  Loop.Add(Source);
  Source.Queued = true;
  const auto start = EventLoop::Clock::now();
  Loop.Wait(10s);
  EXPECT_LT(EventLoop::Clock::now() - start, 10s);
  EXPECT_EQ(Source.Calls, std::vector<bool>{false});
  EXPECT_EQ(Source.ProtocolErrors, 0);
}

TEST_F(LinuxEventLoop, SourceRemovedInACallbackIsNotCalledAgain) {
  PipeSource other;
  Loop.Add(Source);
  Loop.Add(other);
  Source.OnDispatch = [&] { Loop.Remove(other); };
  Source.Send();
  other.Send();
  Loop.Wait();
  Loop.Wait(5ms);
  EXPECT_TRUE(other.Calls.empty());
  EXPECT_EQ(Source.Calls.size(), 2u);

  Source.OnDispatch = [&] { Loop.Remove(Source); };  // itself, in its own call
  Loop.Poll();
  Loop.Poll();
  EXPECT_EQ(Source.Calls.size(), 3u);
}

// A modal box runs its own loop from an event's handler: the source still sees its
// PrepareToWait and Dispatch in turn, as Wayland's read requires, in every loop.
TEST_F(LinuxEventLoop, NestedLoopsKeepTheReadProtocol) {
  Loop.Add(Source);
  bool nested = false;
  Source.OnDispatch = [&] {
    if (nested) return;
    nested = true;
    Source.Send();
    Loop.Wait(1s);
    Loop.Wait(5ms);
    Loop.Poll();
  };
  Source.Send();
  Loop.Wait();
  EXPECT_EQ(Source.Calls, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(Source.ProtocolErrors, 0);
}

void IgnoreSignal(int) {}

// A signal that interrupts poll does not end the wait early.
TEST_F(LinuxEventLoop, SignalsDuringTheWaitAreRetried) {
  struct sigaction action {};
  action.sa_handler = IgnoreSignal;  // no SA_RESTART: poll returns EINTR
  struct sigaction old {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &old), 0);
  const itimerval every5ms{{0, 5000}, {0, 5000}};
  ASSERT_EQ(setitimer(ITIMER_REAL, &every5ms, nullptr), 0);

  Loop.Add(Source);
  const auto start = EventLoop::Clock::now();
  Loop.Wait(40ms);
  const auto waited = EventLoop::Clock::now() - start;

  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &old, nullptr);
  EXPECT_GE(waited, 40ms);
  EXPECT_EQ(Source.Calls, std::vector<bool>{false});
}

}  // namespace
