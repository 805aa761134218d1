// The keys the main window acts on, typed on the real keyboard (XTest) with a German layout,
// after the display was opened the way the program opens it (the program's backend, watched as
// every test's is). ctest runs this in the C locale
// and in a UTF-8 one.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// X.h names mouse button 1 "Button1", which would rewrite the form's field of that name.
#undef Button1

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ErrorBoxWatch.h"
#include "FormDriver.h"
#include "PlatformForTests.h"
#include "XWindows.h"
#include "backends/x11/SurfaceWindow.h"
#include "ui/Unit1.h"

namespace {

// The keycode a key symbol has on the server's current layout; 0 when it has none.
KeyCode KeycodeOn(const char* Display, KeySym Sym) {
  struct Closer {
    void operator()(::Display* D) const { XCloseDisplay(D); }
  };
  const std::unique_ptr<::Display, Closer> display(XOpenDisplay(Display));
  return display != nullptr ? XKeysymToKeycode(display.get(), Sym) : 0;
}

class RealKeysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A layout where Y and Z trade places, set before the program's display is opened.
    usY_ = KeycodeOn(nullptr, XK_y);
    ASSERT_EQ(std::system("setxkbmap de"), 0);
    ASSERT_EQ(KeycodeOn(nullptr, XK_z), usY_) << "setxkbmap de did not take";
    platform_ = std::make_unique<vcl::backend::BackendScope>(fwtest::PlatformForTests());
  }
  static void TearDownTestSuite() { platform_.reset(); }

  RealKeysTest() {
    form_.WriteSampleFile(uitest::SampleFile([](int, int) { return std::uint16_t{0x0800}; }));
    boxes_ = fwtest::SetErrorBoxWatcher([this](const fwtest::TShownErrorBox&) {
      ++shownBoxes_;
      fwtest::CloseShownErrorBox();
    });
  }
  ~RealKeysTest() override { fwtest::SetErrorBoxWatcher(std::move(boxes_)); }

  // Presses and releases Sym on the real keyboard, Shift held too when asked, and returns once
  // the window has handled the release: the server delivers what XTest makes before it answers
  // the sync.
  void Type(KeySym Sym, bool Shift) {
    ::Display* d = fwtest::XDisplay();
    const KeyCode key = XKeysymToKeycode(d, Sym);
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    ASSERT_NE(key, 0) << XKeysymToString(Sym);
    XSetInputFocus(d, fwtest::XWindowOf(*ui::Form1).Xid(), RevertToParent, CurrentTime);
    if (Shift) XTestFakeKeyEvent(d, shift, True, CurrentTime);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    if (Shift) XTestFakeKeyEvent(d, shift, False, CurrentTime);
    XSync(d, False);
    form_.Flush();
  }

  std::string Focused() const {
    const vcl::TWinControl* control = ui::Form1->ActiveControl();
    return control != nullptr && control->Focused() ? control->Name() : "";
  }

  static inline KeyCode usY_ = 0;
  static inline std::unique_ptr<vcl::backend::BackendScope> platform_;
  uitest::FormDriver form_;
  fwtest::TErrorBoxWatcher boxes_;
  int shownBoxes_ = 0;
};

TEST_F(RealKeysTest, EachKeyTheWindowActsOnWorks) {
  struct Step {
    KeySym key;
    bool shift;
    const char* focusedAfter;
    int clicksAfter;
  };
  // Escape does nothing: the step after it shows that neither focus nor clicks moved.
  const std::vector<Step> steps = {
      {XK_Return, false, "Button1", 1},    {XK_KP_Enter, false, "Button1", 2},
      {XK_space, false, "Button1", 3},     {XK_Escape, false, "Button1", 3},
      {XK_Tab, false, "Button1", 3},       {XK_Right, false, "ScrollBox1", 3},
      {XK_Escape, false, "ScrollBox1", 3}, {XK_Return, false, "ScrollBox1", 3},
      {XK_Left, false, "Button1", 3},      {XK_Down, false, "ScrollBox1", 3},
      {XK_Tab, true, "Button1", 3},        {XK_Up, false, "ScrollBox1", 3},
      {XK_Tab, false, "Button1", 3},       {XK_Escape, false, "Button1", 3},
  };
  ASSERT_EQ(Focused(), "Button1");
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.shift ? "Shift+" : "") + XKeysymToString(step.key));
    Type(step.key, step.shift);
    EXPECT_EQ(Focused(), step.focusedAfter);
    EXPECT_EQ(form_.Clicks(), step.clicksAfter);
  }
  EXPECT_EQ(shownBoxes_, 0);
}

TEST_F(RealKeysTest, HoldingSpaceClicksOnce) {
  const int presses = form_.HoldSpace(std::chrono::milliseconds(600));
  EXPECT_GE(presses, 5) << "the server's auto-repeat sent the key again and again";
  EXPECT_EQ(form_.Clicks(), 1);
  EXPECT_EQ(shownBoxes_, 0);
}

}  // namespace
