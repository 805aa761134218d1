#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "backends/linux/EventSource.h"

namespace vcl::linuxui {

// One thread's loop over display connections, on poll(2) and the steady clock; the backend
// runs its timers between the waits. Callbacks may add and remove sources, their own included,
// and may run a nested Wait (a modal box): nothing is held across a callback.
class EventLoop {
 public:
  using Clock = std::chrono::steady_clock;

  void Add(EventSource& Source);
  // A source removed from a callback is not called again, not even in the round under way;
  // one removed between its PrepareToWait and Dispatch ends its own read (Wayland: cancel).
  void Remove(EventSource& Source);

  // Blocks until a source has input (at most Timeout; none: no limit), then handles what is
  // ready. Every source's read ends before Wait returns, as Wayland's must before any other
  // code runs (a nested loop in a timer would wait for its own read).
  void Wait(std::optional<std::chrono::milliseconds> Timeout = std::nullopt);
  // Handles what is ready, never blocks.
  void Poll();

 private:
  void RunOnce(std::optional<Clock::time_point> Deadline);
  bool Registered(const EventSource* Source) const;

  std::vector<EventSource*> Sources_;
};

}  // namespace vcl::linuxui
