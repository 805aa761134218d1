#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace reliability {

// Ends the process with a message if a click does not come back within 60 s, instead of
// hanging the suite. A thread of its own, so that a click blocked in a system call is caught too.
class ClickWatchdog {
 public:
  ClickWatchdog();
  ~ClickWatchdog();
  ClickWatchdog(const ClickWatchdog&) = delete;
  ClickWatchdog& operator=(const ClickWatchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable returned_;
  bool done_ = false;
  std::thread watch_;
};

}  // namespace reliability
