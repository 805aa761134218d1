#pragma once

#include <signal.h>

namespace reliability {

// Ends the process with a message if a click does not come back within 60 s, instead of
// hanging the suite.
class ClickWatchdog {
 public:
  ClickWatchdog();
  ~ClickWatchdog();
  ClickWatchdog(const ClickWatchdog&) = delete;
  ClickWatchdog& operator=(const ClickWatchdog&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace reliability
