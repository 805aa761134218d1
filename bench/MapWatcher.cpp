#include "bench/MapWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {

namespace {

constexpr std::chrono::milliseconds MapTimeout{30000};

[[noreturn]] void ExecChild(const std::vector<std::string>& Argv, const std::string& Directory) {
  std::vector<char*> args;
  for (const auto& arg : Argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
  }
  if (::chdir(Directory.c_str()) == 0) ::execvp(args[0], args.data());
  ::_exit(127);
}

}  // namespace

MapWatcher::MapWatcher() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("MapWatcher: cannot open the X display");
  // The started programs must not inherit our connection.
  ::fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, True);
}

MapWatcher::~MapWatcher() {
  XCloseDisplay(display_);
}

MapWatcher::Launch MapWatcher::Start(const std::vector<std::string>& Argv,
                                     const std::string& Directory) {
  XSync(display_, True);  // forget maps from earlier programs
  Launch launch;
  const auto start = std::chrono::steady_clock::now();
  launch.Pid = ::fork();
  if (launch.Pid < 0) throw std::runtime_error("MapWatcher: fork failed");
  if (launch.Pid == 0) ExecChild(Argv, Directory);

  const auto deadline = start + MapTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (XPending(display_) == 0 &&
        !WaitForEvent(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()))) {
      break;
    }
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) {
      launch.ToMapped = std::chrono::steady_clock::now() - start;
      launch.Mapped = event.xmap.window;
      return launch;
    }
  }
  Stop(launch.Pid);
  throw std::runtime_error("MapWatcher: no window mapped by " + Argv.front());
}

void MapWatcher::Stop(pid_t Pid) {
  if (Pid <= 0) return;
  // SIGKILL: feh can miss a SIGTERM that lands while it sets up, and then waits forever.
  ::kill(Pid, SIGKILL);
  int status = 0;
  ::waitpid(Pid, &status, 0);
}

bool MapWatcher::WaitForEvent(std::chrono::milliseconds Timeout) {
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  return ::poll(&connection, 1, static_cast<int>(Timeout.count())) > 0;
}

}  // namespace bench
