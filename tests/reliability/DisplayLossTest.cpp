// The program loses its display at any moment (the X server or the compositor killed while it
// is idle, in the middle of a click, or while its error box is up): it says so, ends with 0
// once the click under way is done, and no signal ends it. A display that takes the connection but never
// answers holds it no longer than the bound on every wait for an answer.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ClientProcess.h"
#include "ShellCommand.h"
#include "TempDir.h"
#include "TestCompositor.h"
#include "XvfbServer.h"
#include "backends/linux/AnswerDeadline.h"
// Last: Xlib's macros (None) would trip the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

constexpr auto StartBound = 20s;
// Well past the click on the long file, which takes a fraction of a second alone but more under
// a sanitizer on a busy machine: the bound tells a program that ends from one that hangs.
constexpr auto ExitBound = 10s;
// A file this long keeps the click reading for a while (sparse: it costs no disk).
constexpr std::uintmax_t LongFileBytes = 64u << 20;
constexpr const char* Lost = "imaview: lost the connection to the display";

enum class Moment { Idle, Click, Box };
enum class Display { X11, Wayland };

struct Row {
  Display Server;
  Moment When;
};

std::string NameOf(const testing::TestParamInfo<Row>& Info) {
  const char* server = Info.param.Server == Display::X11 ? "X11" : "Wayland";
  const char* when = Info.param.When == Moment::Idle    ? "Idle"
                     : Info.param.When == Moment::Click ? "DuringAClick"
                                                        : "WithTheBoxUp";
  return std::string(server) + "_" + when;
}

// Whether the process has the file Name open.
bool HasOpen(pid_t Pid, const std::string& Name) {
  std::error_code error;
  for (const auto& fd :
       std::filesystem::directory_iterator("/proc/" + std::to_string(Pid) + "/fd", error)) {
    const auto target = std::filesystem::read_symlink(fd.path(), error);
    if (!error && target.filename() == Name) return true;
  }
  return false;
}

template <typename Condition>
bool WaitUntil(Condition Holds, std::chrono::milliseconds Bound) {
  const auto end = std::chrono::steady_clock::now() + Bound;
  while (!Holds()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The test's view of the X server: the top-level windows as they map, and a key pressed on one.
class XWatcher {
 public:
  explicit XWatcher(const std::string& Name) : display_(XOpenDisplay(Name.c_str())) {
    if (display_ != nullptr)
      XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  }
  ~XWatcher() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XWatcher(const XWatcher&) = delete;
  XWatcher& operator=(const XWatcher&) = delete;
  bool Open() const { return display_ != nullptr; }

  // The next top-level window that maps; 0 after the bound.
  ::Window NextMapped(std::chrono::milliseconds Bound) {
    const auto end = std::chrono::steady_clock::now() + Bound;
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) return event.xmap.window;
      }
      std::this_thread::sleep_for(1ms);
    }
    return 0;
  }
  void PressSpace(::Window Target) {
    XSetInputFocus(display_, Target, RevertToParent, CurrentTime);
    const unsigned code = XKeysymToKeycode(display_, XK_space);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
  }
  // Lets the program draw what the map exposed: a round trip through the server after it.
  void Settle() {
    std::this_thread::sleep_for(200ms);
    XSync(display_, False);
  }

 private:
  ::Display* display_;
};

class DisplayLossTest : public testing::TestWithParam<Row> {};

TEST_P(DisplayLossTest, EndsWithTheLineAndZero) {
  const Row row = GetParam();
  const testsupport::TempDir folder;
  if (row.When == Moment::Click) {
    std::ofstream(folder / "1.ima").close();
    std::filesystem::resize_file(folder / "1.ima", LongFileBytes);
  }  // else no 1.ima: a press shows the box

  std::optional<reliability::XvfbServer> xserver;
  std::unique_ptr<wltest::TestCompositor> compositor;
  if (row.Server == Display::X11) {
    xserver.emplace();
    setenv("DISPLAY", xserver->Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  } else {
    compositor = std::make_unique<wltest::TestCompositor>();
    setenv("WAYLAND_DISPLAY", compositor->SocketPath().c_str(), 1);
    unsetenv("DISPLAY");
  }
  std::optional<XWatcher> x;
  if (xserver) {
    x.emplace(xserver->Name());
    ASSERT_TRUE(x->Open()) << "cannot open the test's X server " << xserver->Name();
  }

  wltest::ClientProcess program(
      {"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" 2>&1", IMAVIEW_PROGRAM, folder.Path().string()});

  // The form on the screen, drawn.
  std::uint32_t formSurface = 0;
  ::Window formWindow = 0;
  if (x) {
    formWindow = x->NextMapped(StartBound);
    ASSERT_NE(formWindow, 0u) << "the form never mapped";
    x->Settle();
  } else {
    const auto form = compositor->WaitFor(
        [](const wltest::SurfaceRecord& S) {
          return S.Role == wltest::SurfaceRole::Toplevel && S.BufferWidth > 0;
        },
        StartBound);
    ASSERT_TRUE(form.has_value()) << "the form never showed";
    formSurface = form->Id;
  }

  if (row.When != Moment::Idle) {
    if (x) {
      x->PressSpace(formWindow);
    } else {
      ASSERT_TRUE(compositor->KeyboardEnter(formSurface));
      ASSERT_TRUE(compositor->Key(KEY_SPACE, true));
      ASSERT_TRUE(compositor->Key(KEY_SPACE, false));
    }
  }
  if (row.When == Moment::Click) {
    ASSERT_TRUE(WaitUntil([&] { return HasOpen(program.Pid(), "1.ima"); }, StartBound))
        << "the click never opened 1.ima";
  } else if (row.When == Moment::Box) {
    if (x) {
      ASSERT_NE(x->NextMapped(StartBound), 0u) << "no box mapped";
      x->Settle();
    } else {
      ASSERT_TRUE(compositor->WaitFor(
          [&](const wltest::SurfaceRecord& S) {
            return S.Role == wltest::SurfaceRole::Toplevel && S.Id != formSurface &&
                   S.BufferWidth > 0;
          },
          StartBound))
          << "no box shown";
    }
  }

  const auto lostAt = std::chrono::steady_clock::now();
  if (x) {
    x.reset();
    xserver->Kill();
  } else {
    compositor.reset();
  }
  const int status = program.Finish(ExitBound);
  const auto took = std::chrono::steady_clock::now() - lostAt;
  std::printf(
      "%s: ended %lld ms after the display went\n",
      testing::UnitTest::GetInstance()->current_test_info()->name(),
      static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  EXPECT_EQ(status, 0) << "-1: still running after " << ExitBound.count()
                       << " s; above 128: a signal";
  EXPECT_EQ(program.WaitForLine("imaview: ", 100ms), Lost);
  std::string output;
  for (const std::string& line : program.Lines()) output += line + "\n";
  EXPECT_EQ(output, std::string(Lost) + "\n");
}

// A socket that takes connections and never answers them, as a hung compositor.
class SilentSocket {
 public:
  explicit SilentSocket(const std::filesystem::path& Path)
      : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 4) != 0) {
      ADD_FAILURE() << "cannot listen on " << Path;
    }
  }
  ~SilentSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;

 private:
  int fd_;
};

// Runs the program in a folder until it ends: its exit status (-1 if it outlives Bound), its
// output and how long it took.
struct Ending {
  int ExitStatus;
  std::string Output;
  std::chrono::milliseconds Took;
};
Ending RunUntilItEnds(const std::filesystem::path& Folder, std::chrono::milliseconds Bound) {
  const auto start = std::chrono::steady_clock::now();
  wltest::ClientProcess program(
      {"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" 2>&1", IMAVIEW_PROGRAM, Folder.string()});
  program.WaitForLine("\x01", Bound);  // no such line: reads all it says until it ends
  Ending ending{program.Finish(std::chrono::milliseconds(100)), "", {}};
  ending.Took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  for (const std::string& line : program.Lines()) ending.Output += line + "\n";
  return ending;
}

constexpr auto AnswerBound = vcl::linuxui::AnswerDeadline::Bound;

TEST(UnansweredDisplay, AStoppedXServerHoldsTheStartNoLongerThanTheBound) {
  reliability::XvfbServer server;
  setenv("DISPLAY", server.Name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  server.Stop();
  const testsupport::TempDir folder;
  const Ending ending = RunUntilItEnds(folder.Path(), AnswerBound + 5s);
  EXPECT_EQ(ending.ExitStatus, 1);
  EXPECT_EQ(ending.Output,
            "imaview: cannot open display " + server.Name() + ": it does not answer\n");
  EXPECT_GE(ending.Took, AnswerBound);
  EXPECT_LT(ending.Took, AnswerBound + 2s);
}

TEST(UnansweredDisplay, ASilentCompositorCountsAsNone) {
  const testsupport::TempDir folder;
  const SilentSocket compositor(folder / "silent-wayland");
  setenv("WAYLAND_DISPLAY", (folder / "silent-wayland").c_str(), 1);
  unsetenv("DISPLAY");
  const Ending ending = RunUntilItEnds(folder.Path(), AnswerBound + 5s);
  EXPECT_EQ(ending.ExitStatus, 1);
  EXPECT_EQ(ending.Output, "imaview: cannot open display: no Wayland compositor at " +
                               (folder / "silent-wayland").string() + ", no DISPLAY\n");
  EXPECT_GE(ending.Took, AnswerBound);
  EXPECT_LT(ending.Took, AnswerBound + 2s);
}

INSTANTIATE_TEST_SUITE_P(
    , DisplayLossTest,
    testing::Values(Row{Display::X11, Moment::Idle}, Row{Display::X11, Moment::Click},
                    Row{Display::X11, Moment::Box}, Row{Display::Wayland, Moment::Idle},
                    Row{Display::Wayland, Moment::Click}, Row{Display::Wayland, Moment::Box}),
    NameOf);

}  // namespace
