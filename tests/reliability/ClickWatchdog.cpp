#include "ClickWatchdog.h"

#include <unistd.h>

namespace reliability {

ClickWatchdog::ClickWatchdog() {
  struct sigaction action {};
  action.sa_handler = [](int) {
    constexpr char message[] = "fault matrix: a click did not return within 60 s\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(3);
  };
  ::sigaction(SIGALRM, &action, &previous_);
  ::alarm(60);
}

ClickWatchdog::~ClickWatchdog() {
  ::alarm(0);
  ::sigaction(SIGALRM, &previous_, nullptr);
}

}  // namespace reliability
