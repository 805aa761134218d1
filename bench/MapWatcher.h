#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Starts programs on an X server and times them until their first top-level window is mapped,
// and then until that window first shows what it settles on. Event-driven: it listens for
// MapNotify on the root window and for the server's damage reports instead of polling.
class MapWatcher {
 public:
  struct Launch {
    pid_t Pid = -1;
    Window Mapped = 0;
    std::chrono::steady_clock::time_point Started;  // just before fork
    std::chrono::nanoseconds ToMapped{};            // from Started to the MapNotify
  };

  struct Paint {
    std::chrono::nanoseconds ToPaint{};  // from Started until the area first showed its end state
    long ResidentKilobytes = -1;         // the program's resident set at that moment
  };

  MapWatcher();  // opens $DISPLAY; throws std::runtime_error when there is none
  ~MapWatcher();
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  // Forks and executes Argv in Directory, output discarded; returns once its first window maps.
  Launch Start(const std::vector<std::string>& Argv, const std::string& Directory);

  // Follows the drawing in Area (window coordinates) of a started program's window until
  // nothing has changed on the screen for Quiet, then returns when Area first showed what it
  // finally shows. Each look at Area is taken when the server reports new drawing.
  Paint FollowPaint(const Launch& Program, const XRectangle& Area, std::chrono::milliseconds Quiet);

  // Ends a started program and reaps it.
  static void Stop(pid_t Pid);

  // Resident set of a process in kB, from /proc/<pid>/status; -1 when unknown.
  static long ResidentKilobytes(pid_t Pid);

  Display* XDisplay() const { return display_; }

 private:
  bool WaitForEvent(std::chrono::milliseconds Timeout);
  // Handles events until the server reports new drawing (true) or until Timeout passes.
  bool WaitForDamage(std::chrono::milliseconds Timeout);
  // Throws when some window still shows on the screen after a while: a program's window starts
  // with what lies under it, and a left-over window like it would pass for its first paint.
  void RequireEmptyScreen();
  bool ScreenEmpty();

  Display* display_ = nullptr;
  int damageEvent_ = 0;
  Damage damage_ = 0;  // the whole screen's
};

}  // namespace bench
