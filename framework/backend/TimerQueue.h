#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "framework/backend/Backend.h"

namespace vcl::backend {

// The one-shot timers of a backend's loop, by the time each is due on the loop's own clock:
// what Backend::StartTimer and StopTimer keep, and the loop runs when they come due.
class TimerQueue {
 public:
  using Time = std::chrono::nanoseconds;  // since the loop's clock began

  Backend::TimerId Start(Time Due, std::function<void()> Callback);
  // A timer unknown, or run already: nothing.
  void Stop(Backend::TimerId Id);
  bool Empty() const { return timers_.empty(); }
  // When the next one is due.
  std::optional<Time> NextDue() const;
  // Runs, earliest first, those due at Now; those their callbacks start wait for the next call,
  // however soon they are due. Whether any ran.
  bool RunDue(Time Now);

 private:
  struct Timer {
    Time due;
    std::function<void()> callback;
  };
  std::map<Backend::TimerId, Timer> timers_;
  Backend::TimerId next_ = 1;
};

}  // namespace vcl::backend
