#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Starts programs on an X server and times them until their first top-level window is mapped.
// Event-driven: it listens for MapNotify on the root window instead of polling for windows.
class MapWatcher {
 public:
  struct Launch {
    pid_t Pid = -1;
    Window Mapped = 0;
    std::chrono::nanoseconds ToMapped{};  // from just before fork to the MapNotify
  };

  MapWatcher();  // opens $DISPLAY; throws std::runtime_error when there is none
  ~MapWatcher();
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  // Forks and executes Argv in Directory, output discarded; returns once its first window maps.
  Launch Start(const std::vector<std::string>& Argv, const std::string& Directory);

  // Ends a started program and reaps it.
  static void Stop(pid_t Pid);

  Display* XDisplay() const { return display_; }

 private:
  bool WaitForEvent(std::chrono::milliseconds Timeout);

  Display* display_ = nullptr;
};

}  // namespace bench
