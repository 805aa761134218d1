// The poll loop over pipes standing in for display sockets: readiness, queued events, timers
// and their order, changes from inside callbacks, nesting, and signals during the wait.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "backends/linux/EventLoop.h"

namespace {

using namespace std::chrono_literals;
using vcl::linuxui::EventLoop;
using vcl::linuxui::EventSource;

// A pipe's read end as a display connection. It checks Wayland's rule: every PrepareToWait is
// followed by one Dispatch before the next PrepareToWait.
class PipeSource : public EventSource {
 public:
  PipeSource() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    Read_ = fds[0];
    Write_ = fds[1];
  }
  ~PipeSource() override {
    close(Read_);
    if (Write_ >= 0) close(Write_);
  }
  void Send() { EXPECT_EQ(write(Write_, "x", 1), 1); }
  void HangUp() {
    close(Write_);
    Write_ = -1;
  }

  int Fd() const override { return Read_; }
  bool PrepareToWait() override {
    if (Prepared_) ++ProtocolErrors;
    Prepared_ = true;
    return !Queued;
  }
  void Dispatch(bool Readable) override {
    if (!Prepared_) ++ProtocolErrors;
    Prepared_ = false;
    Calls.push_back(Readable);
    char buffer[64];
    if (Readable && Write_ >= 0) {
      EXPECT_GT(read(Read_, buffer, sizeof buffer), 0);
    }
    Queued = false;
    if (OnDispatch) OnDispatch();
  }

  bool Queued = false;
  std::vector<bool> Calls;
  int ProtocolErrors = 0;
  std::function<void()> OnDispatch;

 private:
  int Read_ = -1;
  int Write_ = -1;
  bool Prepared_ = false;
};

class LinuxEventLoop : public testing::Test {
 protected:
  // Runs Wait until Done holds, at most Rounds times.
  void WaitUntil(const std::function<bool()>& Done, int Rounds = 100) {
    for (int i = 0; i < Rounds && !Done(); ++i) Loop.Wait(1s);
  }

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

TEST_F(LinuxEventLoop, TimersFireOnceInOrderOfTheirTimeAndNotBefore) {
  std::vector<int> fired;
  const auto start = EventLoop::Clock::now();
  EventLoop::Clock::duration firstAfter{};
  Loop.AddTimer(30ms, [&] { fired.push_back(30); });
  Loop.AddTimer(10ms, [&] {
    fired.push_back(10);
    firstAfter = EventLoop::Clock::now() - start;
  });
  Loop.AddTimer(20ms, [&] { fired.push_back(20); });
  WaitUntil([&] { return fired.size() == 3; });
  Loop.Wait(40ms);
  EXPECT_EQ(fired, (std::vector<int>{10, 20, 30}));
  EXPECT_GE(firstAfter, 10ms);
}

TEST_F(LinuxEventLoop, WaitWithoutLimitWakesForATimer) {
  bool fired = false;
  Loop.Add(Source);
  Loop.AddTimer(10ms, [&] { fired = true; });
  Loop.Wait();
  EXPECT_TRUE(fired);
}

TEST_F(LinuxEventLoop, PollNeitherBlocksNorFiresTimersNotYetDue) {
  bool fired = false;
  Loop.Add(Source);
  Loop.AddTimer(10s, [&] { fired = true; });
  const auto start = EventLoop::Clock::now();
  Loop.Poll();
  EXPECT_LT(EventLoop::Clock::now() - start, 10s);
  EXPECT_FALSE(fired);
  EXPECT_EQ(Source.Calls, std::vector<bool>{false});
}

TEST_F(LinuxEventLoop, RemovedTimersDoNotFire) {
  int fired = 0;
  const auto removed = Loop.AddTimer(0ms, [&] { fired += 100; });
  const auto done = Loop.AddTimer(0ms, [&] { ++fired; });
  Loop.RemoveTimer(removed);
  Loop.Poll();
  Loop.RemoveTimer(done);  // already fired
  Loop.RemoveTimer(12345);
  Loop.Wait(15ms);
  EXPECT_EQ(fired, 1);
}

TEST_F(LinuxEventLoop, CallbacksChangeTimersSafely) {
  std::vector<std::string> fired;
  EventLoop::TimerId self = 0;
  EventLoop::TimerId victim = 0;
  int repeats = 0;
  std::function<void()> repeat = [&] {
    fired.push_back("repeat");
    Loop.RemoveTimer(self);  // itself, already fired: nothing
    if (++repeats < 3) self = Loop.AddTimer(0ms, repeat);
  };
  self = Loop.AddTimer(0ms, repeat);
  Loop.AddTimer(0ms, [&] {
    fired.push_back("remover");
    Loop.RemoveTimer(victim);
  });
  victim = Loop.AddTimer(0ms, [&] { fired.push_back("victim"); });
  Loop.Poll();
  // A timer armed in a round waits for the next one.
  EXPECT_EQ(fired, (std::vector<std::string>{"repeat", "remover"}));
  Loop.Poll();
  Loop.Poll();
  Loop.Poll();
  EXPECT_EQ(fired, (std::vector<std::string>{"repeat", "remover", "repeat", "repeat"}));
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

  Loop.AddTimer(0ms, [&] { Loop.Remove(Source); });
  Loop.Poll();
  Loop.Poll();
  EXPECT_EQ(Source.Calls.size(), 3u);
}

// A modal box runs its own loop from a key handler or a timer: every source still sees its
// PrepareToWait and Dispatch in turn, as Wayland's read requires.
TEST_F(LinuxEventLoop, NestedLoopsKeepTheReadProtocol) {
  Loop.Add(Source);
  int nested = 0;
  Source.OnDispatch = [&] {
    if (nested++ == 0) Loop.Wait(5ms);
  };
  bool inner = false;
  Loop.AddTimer(0ms, [&] {
    Loop.AddTimer(0ms, [&] { inner = true; });
    Source.Send();
    Loop.Wait(1s);
    Loop.Poll();
  });
  Source.Send();
  Loop.Wait();
  EXPECT_TRUE(inner);
  EXPECT_GE(Source.Calls.size(), 4u);
  EXPECT_EQ(Source.ProtocolErrors, 0);
}

void IgnoreSignal(int) {}

// A signal that interrupts poll neither ends the wait early nor loses a timer.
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
  bool fired = false;
  Loop.AddTimer(30ms, [&] { fired = true; });
  Loop.Wait();

  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &old, nullptr);
  EXPECT_GE(waited, 40ms);
  EXPECT_TRUE(fired);
  EXPECT_EQ(Source.Calls, (std::vector<bool>{false, false}));
}

}  // namespace
