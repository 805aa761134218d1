#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Starts programs in sway ($SWAYSOCK) and times each from its start to its first frame on the
// screen: sway maps a toplevel at its first commit with a buffer and says so on its IPC (a
// "window" event "new"), subscribed to before the start.
class FrameWatcher {
 public:
  struct Started {
    pid_t Pid = -1;
    std::chrono::nanoseconds ToFrame{0};
    long ResidentKilobytes = 0;  // VmRSS when the frame was reported
  };

  // Argv run in Directory; throws when it shows no window within the timeout.
  static Started Start(const std::vector<std::string>& Argv, const std::string& Directory);
  // Ends a started program and reaps it.
  static void Stop(pid_t Pid);
};

}  // namespace bench
