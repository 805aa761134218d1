/*
 * Runs a Wayland display on a thread of its own and lets a test drive it from another. The
 * constructor sets up the socket, the globals, the seat and the event file before it starts the
 * thread. From then on Run queues a task under the mutex and writes to the event file, which wakes
 * Loop; OnWake runs the task there and the caller blocks on a future for the answer. Calling Run
 * from the compositor's own thread would therefore deadlock.
 */
#include "TestCompositor.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <stdexcept>

#include "Seat.h"
#include "XdgShell.h"

namespace wltest {

namespace {
constexpr int kListenBacklog = 16;

// Reads errno, so it has to be called before another library call can overwrite it.
std::runtime_error SystemError(const std::string& What) {
  return std::runtime_error(What + ": " + std::strerror(errno));
}

// A listening socket at Path for wl_display_add_socket_fd, which then owns it.
int ListenAt(const std::filesystem::path& Path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = Path.string();
  // Equality is refused too, because the terminating zero needs a byte: with a sun_path of 108
  // bytes, 107 characters is the longest path.
  if (path.size() >= sizeof(address.sun_path)) {
    throw std::runtime_error("the socket path " + path + " is too long; set a shorter TMPDIR");
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw SystemError("cannot make a socket for " + path);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, kListenBacklog) != 0) {
    // Built before close, which may change errno.
    const std::runtime_error error = SystemError("cannot listen on " + path);
    ::close(fd);
    throw error;
  }
  return fd;
}
}  // namespace

TestCompositor::TestCompositor(const CompositorOptions& Options)
    : socket_path_(folder_ / "wayland-test"), display_(wl_display_create(), &wl_display_destroy) {
  if (!display_) throw std::runtime_error("cannot create a Wayland display");
  const int socket = ListenAt(socket_path_);
  // The display takes over the descriptor only on success; after a failure it is still ours to
  // close.
  if (wl_display_add_socket_fd(display_.get(), socket) != 0) {
    ::close(socket);
    throw std::runtime_error("cannot serve Wayland clients on " + socket_path_.string());
  }
  // The shell and the seat are both given the core globals, so these come first here and go last
  // in the destructor.
  core_ = std::make_unique<CoreGlobals>(display_.get(), records_, Options);
  shell_ = std::make_unique<XdgShell>(display_.get(), records_, *core_, Options);
  seat_ = std::make_unique<Seat>(display_.get(), *core_);
  wake_fd_.Fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd_.Fd < 0) throw SystemError("cannot make the compositor's event file");
  wake_source_.reset(wl_event_loop_add_fd(wl_display_get_event_loop(display_.get()), wake_fd_.Fd,
                                          WL_EVENT_READABLE, &TestCompositor::OnWake, this));
  if (!wake_source_) throw std::runtime_error("cannot watch the compositor's event file");
  // Started last, since the loop uses the members set up above, and a throw before this point
  // leaves no thread to join.
  thread_ = std::thread(&TestCompositor::Loop, this);
}

TestCompositor::~TestCompositor() {
  if (thread_.joinable()) {
    // Cleared by a task because the loop sleeps without a timeout: the task both wakes it and ends
    // it. The false it returns is ignored.
    Run([this] { return running_ = false; });
    thread_.join();
  }
  // Clients first: their surfaces and role objects point into the globals' objects.
  wl_display_destroy_clients(display_.get());
  seat_.reset();
  shell_.reset();
  core_.reset();
  wake_source_.reset();
  display_.reset();
}

TestCompositor::WakeFd::~WakeFd() {
  if (Fd >= 0) ::close(Fd);
}

void TestCompositor::Loop() {
  wl_event_loop* loop = wl_display_get_event_loop(display_.get());
  while (running_) {
    // Sleeps until a client or the event file is ready. What handlers and tasks send is buffered,
    // hence the flush before the next sleep.
    wl_event_loop_dispatch(loop, -1);
    wl_display_flush_clients(display_.get());
  }
}

int TestCompositor::OnWake(int Fd, std::uint32_t, void* Data) {
  auto* self = static_cast<TestCompositor*>(Data);
  eventfd_t count = 0;
  // Resets the counter, or the file would stay readable and the loop would spin. Several writes
  // can merge into one wake, so the whole queue is taken below.
  eventfd_read(Fd, &count);
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(self->tasks_mutex_);
    // Swapped out so that tasks run without the mutex and other threads can queue more meanwhile.
    tasks.swap(self->tasks_);
  }
  for (const auto& task : tasks) task();
  return 0;
}

bool TestCompositor::Run(const std::function<bool()>& Task) {
  std::promise<bool> done;
  std::future<bool> answer = done.get_future();
  {
    std::lock_guard lock(tasks_mutex_);
    // Queued before the write, as a wake that found the queue empty would leave this task waiting
    // for the next one. The references stay valid because this call blocks until the answer is
    // set.
    tasks_.push_back([&] { done.set_value(Task()); });
  }
  eventfd_write(wake_fd_.Fd, 1);
  return answer.get();
}

bool TestCompositor::Configure(std::uint32_t SurfaceId, int Width, int Height) {
  return Run([&] { return shell_->Configure(SurfaceId, Width, Height); });
}

bool TestCompositor::ConfigureInOneGo(std::uint32_t SurfaceId, const std::vector<Size>& Sizes) {
  // One task for all sizes, so Loop does not flush between them. A failure stops the rest but does
  // not take back configures already sent, and an empty list gives true even for an unknown
  // surface.
  return Run([&] {
    for (const Size& size : Sizes) {
      if (!shell_->Configure(SurfaceId, size.Width, size.Height)) return false;
    }
    return true;
  });
}

bool TestCompositor::Close(std::uint32_t SurfaceId) {
  return Run([&] { return shell_->Close(SurfaceId); });
}

bool TestCompositor::KeyboardEnter(std::uint32_t SurfaceId) {
  return Run([&] { return seat_->KeyboardEnter(SurfaceId); });
}

bool TestCompositor::Key(std::uint32_t EvdevKey, bool Pressed) {
  return Run([&] { return seat_->Key(EvdevKey, Pressed); });
}

bool TestCompositor::SetRepeatInfo(std::int32_t Rate, std::int32_t DelayMs) {
  return Run([&] { return seat_->SetRepeatInfo(Rate, DelayMs); });
}

bool TestCompositor::PointerEnter(std::uint32_t SurfaceId, double X, double Y) {
  return Run([&] { return seat_->PointerEnter(SurfaceId, X, Y); });
}

bool TestCompositor::PointerMotion(double X, double Y) {
  return Run([&] { return seat_->PointerMotion(X, Y); });
}

bool TestCompositor::PointerButton(std::uint32_t EvdevButton, bool Pressed) {
  return Run([&] { return seat_->PointerButton(EvdevButton, Pressed); });
}

void TestCompositor::SetPreferredScale(std::uint32_t Scale120) {
  Run([&] {
    core_->SetPreferredScale(Scale120);
    return true;
  });
}

void TestCompositor::SetOutputScale(int Scale) {
  Run([&] {
    core_->SetOutputScale(Scale);
    return true;
  });
}

void TestCompositor::HoldFrames(bool Hold) {
  Run([&] {
    core_->HoldFrames(Hold);
    return true;
  });
}

bool TestCompositor::PingAll(std::chrono::milliseconds Timeout) {
  int expected = 0;
  Run([&] {
    // Counted in the same task that pings, so no pong can slip in between: with 5 pongs so far and
    // 2 bases, the wait is for 7.
    expected = records_.Pongs() + shell_->Bases();
    shell_->Ping();
    return true;
  });
  // Outside Run, because the compositor's thread must be free to receive the pongs.
  return records_.WaitForPongs(expected, Timeout);
}

}  // namespace wltest
