#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "backends/linux/EventSource.h"

namespace vcl::linuxui {

// One thread's loop over display connections and one-shot timers, on poll(2) and the steady
// clock. Callbacks may add and remove sources and timers, their own included, and may run a
// nested Wait (a modal box): nothing is held across a callback.
class EventLoop {
 public:
  using TimerId = std::uint64_t;
  using Clock = std::chrono::steady_clock;

  void Add(EventSource& Source);
  // A source removed from a callback is not called again, not even in the round under way;
  // one removed between its PrepareToWait and Dispatch ends its own read (Wayland: cancel).
  void Remove(EventSource& Source);

  // One-shot: the callback runs once, at the first Wait or Poll after the delay has passed.
  TimerId AddTimer(std::chrono::milliseconds Delay, std::function<void()> Callback);
  // An unknown or already fired timer: nothing.
  void RemoveTimer(TimerId Id);

  // Blocks until a source has input or a timer is due (at most Timeout; none: no limit), then
  // handles what is ready: the sources first, then the due timers, as Wayland's read must end
  // before any other code runs (a nested loop in a timer would wait for its own read).
  void Wait(std::optional<std::chrono::milliseconds> Timeout = std::nullopt);
  // Handles what is ready, never blocks.
  void Poll();

 private:
  struct Timer {
    Clock::time_point Due;
    std::function<void()> Callback;
  };

  void RunOnce(std::optional<Clock::time_point> Deadline);
  std::optional<Clock::time_point> NextDue() const;
  bool Registered(const EventSource* Source) const;
  void FireDueTimers();

  std::vector<EventSource*> Sources_;
  std::map<TimerId, Timer> Timers_;
  TimerId LastTimerId_ = 0;
};

}  // namespace vcl::linuxui
