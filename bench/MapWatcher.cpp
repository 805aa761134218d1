/*
 * Launches a program, times the mapping of its window, then samples a rectangle of that window
 * until drawing stops. Start returns a Launch whose window, pid and start time FollowPaint needs,
 * so Start comes first, and the caller ends the program with Stop. Both wait on one X connection
 * and its single event queue, dropping events they are not looking for. The damage object covers
 * the root window, so drawing anywhere on the screen keeps FollowPaint waiting.
 */
#include "bench/MapWatcher.h"

#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

constexpr std::chrono::milliseconds MapTimeout{30000};
constexpr std::chrono::milliseconds PaintTimeout{30000};
constexpr std::chrono::milliseconds EmptyScreenTimeout{2000};

// Runs in the forked child and must leave through exec or _exit, never back into the parent's
// code. The directory changes first, so a relative program path containing a slash resolves
// against Directory, while a bare name is looked up in PATH.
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

// Truncates to whole milliseconds, so 0.9 ms left gives 0; well past the deadline the result is
// negative.
std::chrono::milliseconds Until(std::chrono::steady_clock::time_point Deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Deadline -
                                                               std::chrono::steady_clock::now());
}

}  // namespace

MapWatcher::MapWatcher() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("MapWatcher: cannot open the X display");
  // The started programs must not inherit our connection.
  ::fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
  const Window root = DefaultRootWindow(display_);
  XSelectInput(display_, root, SubstructureNotifyMask);
  int damageError = 0;
  // Without the extension damage_ stays 0: Start still works, but FollowPaint throws.
  if (XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
    // Drawing into any window on the screen damages the root window's area.
    damage_ = XDamageCreate(display_, root, XDamageReportNonEmpty);
  }
  XSync(display_, True);
}

MapWatcher::~MapWatcher() {
  if (damage_ != 0) XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

MapWatcher::Launch MapWatcher::Start(const std::vector<std::string>& Argv,
                                     const std::string& Directory) {
  // Waits before the clock is read, so clearing the screen is not counted in the program's time.
  RequireEmptyScreen();
  XSync(display_, True);  // forget maps from earlier programs
  Launch launch;
  launch.Started = std::chrono::steady_clock::now();
  launch.Pid = ::fork();
  if (launch.Pid < 0) throw std::runtime_error("MapWatcher: fork failed");
  if (launch.Pid == 0) ExecChild(Argv, Directory);

  const auto deadline = launch.Started + MapTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // Xlib may already have read events into its own queue, where poll on the socket cannot see
    // them, so the queue is checked first.
    if (XPending(display_) == 0 && !WaitForEvent(Until(deadline))) break;
    XEvent event;
    XNextEvent(display_, &event);
    // Override-redirect windows, such as menus and tooltips, do not count as the program's window.
    if (event.type == MapNotify && !event.xmap.override_redirect) {
      launch.ToMapped = std::chrono::steady_clock::now() - launch.Started;
      launch.Mapped = event.xmap.window;
      return launch;
    }
  }
  // The caller has no pid yet, so the child must be ended here before the throw.
  Stop(launch.Pid);
  throw std::runtime_error("MapWatcher: no window mapped by " + Argv.front());
}

MapWatcher::Paint MapWatcher::FollowPaint(const Launch& Program, const XRectangle& Area,
                                          std::chrono::milliseconds Quiet) {
  if (damage_ == 0) throw std::runtime_error("MapWatcher: the X server reports no damage");
  struct Look {
    std::chrono::nanoseconds at;
    long residentKilobytes;
    std::vector<char> pixels;
  };
  std::vector<Look> looks;
  auto look = [&] {
    XImage* image = XGetImage(display_, Program.Mapped, Area.x, Area.y, Area.width, Area.height,
                              AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("MapWatcher: cannot read the window");
    const auto at = std::chrono::steady_clock::now() - Program.Started;
    // The pixels are copied because XDestroyImage frees the image's data.
    looks.push_back(
        {at, ResidentKilobytes(Program.Pid),
         std::vector<char>(image->data, image->data + image->bytes_per_line * image->height)});
    XDestroyImage(image);
  };

  // The damage so far is older than this first look; what follows is reported anew.
  XDamageSubtract(display_, damage_, None, None);
  look();
  const auto deadline = std::chrono::steady_clock::now() + PaintTimeout;
  while (WaitForDamage(Quiet)) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("MapWatcher: the window never stopped changing");
    }
    // The server reports only when the damage goes from empty to non-empty, so it must be emptied
    // to get another event. Emptying it before the look means that drawing during the look is
    // reported again.
    XDamageSubtract(display_, damage_, None, None);
    look();
  }
  // Finds the earliest look equal to the last one. With looks at 40 ms (blank), 55 ms (caption)
  // and 90 ms (caption, after drawing elsewhere), the result is 55 ms.
  for (const Look& l : looks) {
    if (l.pixels == looks.back().pixels) return {l.at, l.residentKilobytes};
  }
  return {};  // not reached: the last look equals itself
}

void MapWatcher::Stop(pid_t Pid) {
  // To kill, 0 or a negative pid means a group of processes, not one.
  if (Pid <= 0) return;
  // SIGKILL: feh can miss a SIGTERM that lands while it sets up, and then waits forever.
  ::kill(Pid, SIGKILL);
  int status = 0;
  ::waitpid(Pid, &status, 0);
}

long MapWatcher::ResidentKilobytes(pid_t Pid) {
  std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      break;
    }
    // Skips the rest of the line, so the next word read is again a line's key.
    status.ignore(4096, '\n');
  }
  return value;
}

bool MapWatcher::WaitForEvent(std::chrono::milliseconds Timeout) {
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  return ::poll(&connection, 1, static_cast<int>(Timeout.count())) > 0;
}

bool MapWatcher::WaitForDamage(std::chrono::milliseconds Timeout) {
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  for (;;) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == damageEvent_ + XDamageNotify) return true;
    }
    const auto left = Until(deadline);
    // The check for zero or less comes before poll, which would take a negative timeout as wait
    // forever.
    if (left.count() <= 0 || !WaitForEvent(left)) return false;
  }
}

bool MapWatcher::ScreenEmpty() {
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
    throw std::runtime_error("MapWatcher: cannot list the screen's windows");
  }
  const std::unique_ptr<::Window, int (*)(void*)> owned(children, XFree);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // A window can vanish after XQueryTree listed it; the attribute call then returns 0 and it
    // counts as not showing.
    if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      return false;
    }
  }
  return true;
}

void MapWatcher::RequireEmptyScreen() {
  // A program just killed has its windows taken down once the server sees it gone.
  const auto deadline = std::chrono::steady_clock::now() + EmptyScreenTimeout;
  while (!ScreenEmpty()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("MapWatcher: a window is already on the screen; close it first");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace bench
