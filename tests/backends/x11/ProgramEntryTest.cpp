/*
 * Runs the program's entry point with a WinMain that each test supplies, and checks what that
 * function is given and what is left afterwards. A test stores its body in winMainBody and then
 * calls ProgramEntry with a backend; WinMain passes the call on to the body, which looks at the
 * application and the display while they exist. The cases that end the process run in child
 * processes and are judged by exit code and error output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/socket.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "backends/PickBackend.h"
#include "backends/x11/Backend.h"
#include "backends/x11/Connection.h"
#include "framework/ProgramEntry.h"
#include "framework/TApplication.h"
#include "framework/WinMain.h"
#include "framework/backend/Backend.h"

namespace {

// What the program's WinMain does in the test at hand.
std::function<int(HINSTANCE, HINSTANCE, LPSTR, int)> winMainBody;

}  // namespace

// The body has to be set before ProgramEntry is called, since calling an empty std::function
// throws.
int WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow) {
  return winMainBody(Instance, PrevInstance, CmdLine, CmdShow);
}

namespace vcl {
namespace {

::Display* OpenDisplay() {
  // The cast throws if the running backend is not the X11 one; LaunchedBackend passes because it
  // derives from it.
  return dynamic_cast<x11::Backend&>(backend::Current()).Display().Get();
}

// X11 as if the process had been launched with a show state, which Linux never gives.
class LaunchedBackend : public x11::Backend {
 public:
  explicit LaunchedBackend(int State) : state_(State) {}
  int LaunchShowState() const override { return state_; }

 private:
  int state_;
};

// Counts its own destruction, to see the application's forms go after WinMain.
struct Owned : TComponent {
  // Shared by all objects of the type, so the test sets it back to 0 before it counts.
  static inline int Destroyed = 0;
  using TComponent::TComponent;
  ~Owned() override { ++Destroyed; }
};

TEST(ProgramEntry, CallsWinMainWithNothingFromTheCommandLine) {
  bool called = false;
  winMainBody = [&](HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow) {
    called = true;
    EXPECT_EQ(Instance, nullptr);
    EXPECT_EQ(PrevInstance, nullptr);
    EXPECT_STREQ(CmdLine, "");
    EXPECT_EQ(CmdShow, SW_SHOWDEFAULT);
    EXPECT_NE(Application, nullptr);
    EXPECT_NE(OpenDisplay(), nullptr) << "the display is open before the program starts";
    Owned* owned = nullptr;
    Application->CreateForm(owned);
    return 7;  // not the process's exit code
  };
  Owned::Destroyed = 0;
  // WinMain's 7 is dropped and the entry point gives 0.
  EXPECT_EQ(ProgramEntry(backend::PickBackend()), 0);
  EXPECT_TRUE(called);
  EXPECT_EQ(Owned::Destroyed, 1) << "the application destroys its forms after WinMain";
  EXPECT_EQ(Application, nullptr);
}

TEST(ProgramEntry, PassesTheBackendsLaunchShowState) {
  // Two different states, so that a fixed value can't pass for the backend's own.
  for (const int state : {SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE}) {
    int seen = 0;
    int appState = 0;
    winMainBody = [&](HINSTANCE, HINSTANCE, LPSTR, int CmdShow) {
      seen = CmdShow;
      appState = Application->LaunchShowState();
      return 0;
    };
    ProgramEntry(std::make_unique<LaunchedBackend>(state));
    EXPECT_EQ(seen, state);
    EXPECT_EQ(appState, state) << "the application shows its main form in it";
  }
}

// The cases below end the process, so each runs in a fresh child of its own.
class ProgramEntryDeathTest : public testing::Test {
 protected:
  // This style starts the test program afresh for the child, which so inherits no connection or
  // application from earlier tests.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// DISPLAY is changed inside the child only. The pattern is anchored at both ends, so the message
// has to be the whole error output.
TEST_F(ProgramEntryDeathTest, WithoutADisplaySaysSoAndFails) {
  EXPECT_EXIT(
      {
        setenv("DISPLAY", ":4711", 1);
        winMainBody = [](HINSTANCE, HINSTANCE, LPSTR, int) { return 0; };
        std::exit(ProgramEntry(backend::PickBackend()));
      },
      testing::ExitedWithCode(1), "^imaview: cannot open display :4711\n$");
}

// The exit with 3 is reached only if ProgramEntry returns, so code 0 shows that the process ended
// in the wait for events.
TEST_F(ProgramEntryDeathTest, ALostDisplayEndsTheProcessWithCodeZero) {
  EXPECT_EXIT(
      {
        winMainBody = [](HINSTANCE, HINSTANCE, LPSTR, int) {
          // Breaks the connection but leaves the descriptor open, so Xlib meets the loss on its
          // next use, as with a server that went away.
          shutdown(ConnectionNumber(OpenDisplay()), SHUT_RDWR);
          for (;;) backend::Current().WaitForEvents();
          return 0;
        };
        ProgramEntry(backend::PickBackend());
        std::exit(3);
      },
      testing::ExitedWithCode(0), "imaview: lost the connection to the display");
}

TEST_F(ProgramEntryDeathTest, XErrorsAreWarnings) {
  EXPECT_EXIT(
      {
        winMainBody = [](HINSTANCE, HINSTANCE, LPSTR, int) {
          ::Display* d = OpenDisplay();
          // The request has no reply, so its error comes in only with the XSync that follows.
          // Xlib's own handler would end the process there; code 3 shows that it ran on.
          XMapWindow(d, 0x7FFFFF);  // no such window
          XSync(d, False);
          return 0;
        };
        ProgramEntry(backend::PickBackend());
        std::exit(3);  // still running
      },
      testing::ExitedWithCode(3), "imaview: .*BadWindow");
}

}  // namespace
}  // namespace vcl
