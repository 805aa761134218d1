// The backends' one-shot timers on a clock the test sets: order, not before their time, once,
// stopping, and timers started or stopped from inside a callback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "framework/backend/TimerQueue.h"

namespace {

using namespace std::chrono_literals;
using vcl::backend::TimerQueue;

TEST(TimerQueue, RunsEachOnceInOrderOfItsTimeAndNotBefore) {
  TimerQueue timers;
  std::vector<int> ran;
  timers.Start(30ms, [&] { ran.push_back(30); });
  timers.Start(10ms, [&] { ran.push_back(10); });
  timers.Start(20ms, [&] { ran.push_back(20); });
  EXPECT_EQ(timers.NextDue(), TimerQueue::Time(10ms));

  EXPECT_FALSE(timers.RunDue(9ms));
  EXPECT_TRUE(timers.RunDue(25ms));
  EXPECT_EQ(ran, (std::vector<int>{10, 20}));
  EXPECT_EQ(timers.NextDue(), TimerQueue::Time(30ms));
  EXPECT_TRUE(timers.RunDue(1s));
  EXPECT_FALSE(timers.RunDue(2s));
  EXPECT_EQ(ran, (std::vector<int>{10, 20, 30}));
  EXPECT_TRUE(timers.Empty());
  EXPECT_FALSE(timers.NextDue());
}

TEST(TimerQueue, StoppedTimersDoNotRun) {
  TimerQueue timers;
  int ran = 0;
  const auto stopped = timers.Start(0ms, [&] { ran += 100; });
  const auto done = timers.Start(0ms, [&] { ++ran; });
  timers.Stop(stopped);
  timers.RunDue(1ms);
  timers.Stop(done);   // run already: nothing
  timers.Stop(12345);  // unknown: nothing
  timers.RunDue(1s);
  EXPECT_EQ(ran, 1);
}

// A scroll bar's repeat starts its next timer from the callback; a release stops another.
TEST(TimerQueue, CallbacksStartAndStopTimersSafely) {
  TimerQueue timers;
  std::vector<std::string> ran;
  vcl::backend::Backend::TimerId self = 0;
  vcl::backend::Backend::TimerId victim = 0;
  int repeats = 0;
  std::function<void()> repeat = [&] {
    ran.push_back("repeat");
    timers.Stop(self);  // itself, run already: nothing
    if (++repeats < 3) self = timers.Start(0ms, repeat);
  };
  self = timers.Start(0ms, repeat);
  timers.Start(0ms, [&] {
    ran.push_back("stopper");
    timers.Stop(victim);
  });
  victim = timers.Start(0ms, [&] { ran.push_back("victim"); });
  timers.RunDue(1ms);
  // One started during a call waits for the next, however soon it is due.
  EXPECT_EQ(ran, (std::vector<std::string>{"repeat", "stopper"}));
  timers.RunDue(1ms);
  timers.RunDue(1ms);
  timers.RunDue(1ms);
  EXPECT_EQ(ran, (std::vector<std::string>{"repeat", "stopper", "repeat", "repeat"}));
}

}  // namespace
