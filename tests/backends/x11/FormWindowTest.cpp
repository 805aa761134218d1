// What only X11 has of a form's window: its place and size on the screen, its properties for
// the window manager and the task bar, the show states, the icon and the pointer's release.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// X.h names mouse button 1 "Button1", which would rewrite the form's field of that name.
#undef Button1

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "ErrorBoxWatch.h"
#include "ObservedBackend.h"
#include "TestForm.h"
#include "WindowDriver.h"
#include "XWindows.h"
#include "backends/x11/SurfaceWindow.h"
#include "framework/TApplicationScope.h"
#include "framework/Windows.h"
#include "framework/backend/Backend.h"
#include "runtime/EAbort.h"
#include "runtime/Exception.h"

namespace {

using vcl::backend::SurfaceRole;

bool Has(const std::vector<std::string>& Names, const std::string& Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// The X window of the newest shown surface of Role.
::Window Shown(SurfaceRole Role) {
  // Zero, which is no window's id, stands for "not shown yet"; the menu tests poll until it
  // changes.
  const fwtest::ObservedSurface* surface = fwtest::ObservedBackend::Installed()->Shown(Role);
  return surface != nullptr ? fwtest::XWindowOf(surface->Inner()).Xid() : 0;
}

// Lets a unique_ptr own a second connection, so that it is closed, and its grabs end, on every way
// out of a test. The pointer doesn't call it for a display that failed to open.
struct Closer {
  void operator()(::Display* D) const { XCloseDisplay(D); }
};

class FormWindowTest : public testing::Test {
 protected:
  // The body runs after app_ is built, so the application exists before the form is made.
  // CreateForm sets form_ through the reference, and the fixture never deletes the form.
  FormWindowTest() { vcl::Application->CreateForm(form_); }
  ::Window Xid() const { return fwtest::XWindowOf(*form_).Xid(); }
  // Asks the server rather than the form, so the tests compare what is really on the screen. The
  // position is relative to the parent window.
  XWindowAttributes Attributes() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(fwtest::XDisplay(), Xid(), &attributes);
    return attributes;
  }

  vcl::TApplicationScope app_;
  TTestForm* form_ = nullptr;
};

TEST_F(FormWindowTest, TheStoredSizeIsTheOuterSizeAndTheWindowIsThePlaceForTheFrame) {
  form_->Show();
  fwtest::Pump();
  const XWindowAttributes shown = Attributes();  // no window manager: on the root
  EXPECT_EQ(shown.x, 192);
  EXPECT_EQ(shown.y, 114);
  EXPECT_EQ(shown.width, 339) << "347 less a 4-pixel frame each side";
  EXPECT_EQ(shown.height, 229) << "256 less the frame and a 19-pixel caption";
  EXPECT_EQ(form_->ClientWidth(), 339);
  EXPECT_EQ(form_->ClientHeight(), 229);
  EXPECT_EQ(fwtest::TextProperty(Xid(), "WM_NAME"), "Test form");
  EXPECT_EQ(fwtest::TextProperty(Xid(), "_NET_WM_NAME"), "Test form");

  // The user resizes the window: the outer size follows.
  XResizeWindow(fwtest::XDisplay(), Xid(), 250, 200);
  // The new size is known to the form only once the server's notice of it has been handled.
  fwtest::Pump();
  // The frame is added back: 250 + 2 * 4 = 258, and 200 + 2 * 4 + 19 = 227.
  EXPECT_EQ(form_->Width(), 258);
  EXPECT_EQ(form_->Height(), 227);
}

// A move made by the user or the window manager has to reach Left and Top, because a later change
// of size places the window again from them.
TEST_F(FormWindowTest, AMoveFromOutsideIsKeptByTheNextPlacement) {
  form_->Show();
  fwtest::Pump();
  XMoveWindow(fwtest::XDisplay(), Xid(), 300, 200);
  fwtest::Pump();
  EXPECT_EQ(form_->Left(), 300);
  EXPECT_EQ(form_->Top(), 200);
  EXPECT_EQ(form_->Width(), 347);

  form_->SetWidth(400);
  fwtest::Pump();
  const XWindowAttributes placed = Attributes();
  EXPECT_EQ(placed.x, 300) << "no jump back to the streamed place";
  EXPECT_EQ(placed.y, 200);
  // 400 less 4 pixels of frame on each side.
  EXPECT_EQ(placed.width, 392);
}

TEST_F(FormWindowTest, TheFrameIsSizeableDownToTheFormsSmallestSize) {
  form_->Show();
  fwtest::Pump();
  XSizeHints hints{};
  long supplied = 0;
  // The call fails when the property is missing, and the hints would then hold nothing to check.
  ASSERT_TRUE(XGetWMNormalHints(fwtest::XDisplay(), Xid(), &hints, &supplied));
  EXPECT_TRUE(hints.flags & PMinSize);
  EXPECT_FALSE(hints.flags & PMaxSize) << "no maximum: the frame offers maximising";
  // The smallest width may not exceed the client width of the stored size, or the form could not
  // open at that size.
  EXPECT_LE(hints.min_width, 339);
  EXPECT_TRUE(hints.flags & USPosition) << "the window manager keeps the place asked for";
  EXPECT_EQ(hints.win_gravity, StaticGravity) << "the window keeps its place inside the frame";
  // Without this protocol a window manager closes a window by cutting off its client, and the form
  // would have no say in it.
  EXPECT_TRUE(Has(fwtest::AtomProperty(Xid(), "WM_PROTOCOLS"), "WM_DELETE_WINDOW"));
}

TEST_F(FormWindowTest, TheTaskBarNamesAreTheApplicationsTitle) {
  form_->Show();
  fwtest::Pump();
  const std::string title = vcl::Application->Title();
  // With an empty title the comparisons below could pass on properties that were never set.
  ASSERT_FALSE(title.empty());
  // WM_CLASS is two strings, instance and class, each ended by a zero byte. Both zeros are part of
  // the value, so they are appended as characters.
  EXPECT_EQ(fwtest::TextProperty(Xid(), "WM_CLASS"), title + '\0' + title + '\0');
  EXPECT_EQ(fwtest::TextProperty(Xid(), "WM_ICON_NAME"), title);
  EXPECT_EQ(fwtest::TextProperty(Xid(), "_NET_WM_ICON_NAME"), title);
}

// The request is a property on the window, so it can be read back even with no window manager to
// carry it out. Full maximising takes both atoms, one for each direction.
TEST_F(FormWindowTest, ShowStateThreeAsksForAMaximisedWindow) {
  form_->ShowWithState(vcl::ShowState::Maximized);
  fwtest::Pump();
  const auto state = fwtest::AtomProperty(Xid(), "_NET_WM_STATE");
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  EXPECT_TRUE(form_->Button1->Focused());
}

TEST_F(FormWindowTest, ShowStateSevenStartsIconicWithoutTakingTheFocus) {
  form_->ShowWithState(vcl::ShowState::MinimizedNoActivate);
  fwtest::Pump();
  XWMHints* hints = XGetWMHints(fwtest::XDisplay(), Xid());
  ASSERT_NE(hints, nullptr);
  // initial_state means something only when this flag is set.
  EXPECT_TRUE(hints->flags & StateHint);
  EXPECT_EQ(hints->initial_state, IconicState);
  XFree(hints);
  EXPECT_FALSE(form_->Button1->Focused());
  // An iconic form still counts as showing; only the focus is withheld.
  EXPECT_TRUE(form_->Showing());
}

TEST_F(FormWindowTest, AnyOtherShowStateShowsItNormally) {
  form_->ShowWithState(vcl::ShowState::Normal);
  fwtest::Pump();
  EXPECT_TRUE(fwtest::AtomProperty(Xid(), "_NET_WM_STATE").empty());
  XWMHints* hints = XGetWMHints(fwtest::XDisplay(), Xid());
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(hints->initial_state, NormalState);
  XFree(hints);
  // Viewable is more than mapped: all the window's ancestors are mapped too.
  EXPECT_EQ(Attributes().map_state, IsViewable);
}

TEST_F(FormWindowTest, InitializeMakesTheMainIconEveryWindowsIcon) {
  vcl::Application->Initialize();
  form_->Show();
  fwtest::Pump();

  ::Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  ::Display* d = fwtest::XDisplay();
  // The length is given as large as it can be, so that the whole icon comes in one read.
  ASSERT_EQ(XGetWindowProperty(d, Xid(), XInternAtom(d, "_NET_WM_ICON", False), 0, LONG_MAX, False,
                               XA_CARDINAL, &type, &format, &count, &remaining, &data),
            Success);
  // Width and height, then one value for each pixel in rows: 2 + 1024 = 1026 items.
  ASSERT_EQ(count, 2u + 32 * 32);
  // Xlib hands over 32-bit property items as longs, which take 8 bytes each on 64-bit Linux, so
  // the data can't be read as 32-bit integers.
  const auto* icon = reinterpret_cast<const unsigned long*>(data);
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
  EXPECT_EQ(icon[2 + 0] >> 24, 0u) << "the corner is transparent";
  // Item 2 + 32 + 1 = 35 is pixel (1, 1). The mask drops the upper half of a 64-bit long, which
  // may be filled with copies of the sign bit.
  EXPECT_EQ(icon[2 + 1 * 32 + 1] & 0xFFFFFFFFu, 0xFF8DB3E8u) << "the frame's highlight";
  XFree(data);
}

TEST_F(FormWindowTest, TheErrorBoxIsAFixedWindowOverTheFormWithOnlyACloseButton) {
  form_->Show();
  fwtest::Pump();
  ::Display* d = fwtest::XDisplay();
  ::Window owner = 0;
  XSizeHints size{};
  std::vector<long> motif;
  // The box's window can be examined only while it is up, so the watcher copies everything into
  // the variables outside and then closes it; the expectations follow once ShowException has
  // returned.
  const auto previous = fwtest::SetErrorBoxWatcher([&](const fwtest::TShownErrorBox&) {
    const ::Window box = Shown(SurfaceRole::Dialog);
    XGetTransientForHint(d, box, &owner);
    long supplied = 0;
    XGetWMNormalHints(d, box, &size, &supplied);
    ::Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const ::Atom hints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    // The property's type is the same atom as its name, and its value is five longs. Without data
    // the vector stays empty and the comparison at the end fails.
    if (XGetWindowProperty(d, box, hints, 0, 5, False, hints, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
      motif.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
      XFree(data);
    }
    fwtest::CloseShownErrorBox();
  });
  const runtime::Exception error("Cannot open file 1.ima.");
  vcl::Application->ShowException(&error);
  fwtest::SetErrorBoxWatcher(previous);

  EXPECT_EQ(owner, Xid());
  // A smallest size equal to the largest is how a window tells the window manager that it can't be
  // resized.
  EXPECT_TRUE((size.flags & PMinSize) && (size.flags & PMaxSize));
  EXPECT_EQ(size.min_width, size.max_width);
  EXPECT_EQ(size.min_height, size.max_height);
  // Functions and decorations given: move and close; border, title and menu.
  EXPECT_EQ(motif, (std::vector<long>{1 | 2, 4 | 32, 2 | 8 | 16, 0, 0}));
}

TEST_F(FormWindowTest, TheBarsMenuIsAnOverrideRedirectWindowThatHoldsThePointer) {
  // The frame's 8 and 27 pixels are added so that 200 by 150 are left inside.
  form_->SetBounds(192, 114, 8 + 200, 27 + 150);  // the form's own bars show
  form_->Show();
  fwtest::WindowDriver driver(*form_);
  driver.Flush();
  ::Display* d = fwtest::XDisplay();
  XWindowAttributes menu{};
  // Starts as the opposite of what is expected, so the test can't pass without the attempt to
  // grab.
  int otherGrab = GrabSuccess;
  bool done = false;
  // Looks every 10 ms until the menu is up, starting itself again by reference, so the function
  // object has to live as long as its timer.
  std::function<void()> check = [&] {
    const ::Window popup = Shown(SurfaceRole::Popup);
    if (popup == 0) {
      vcl::backend::Current().StartTimer(std::chrono::milliseconds(10), check);
      return;
    }
    XGetWindowAttributes(d, popup, &menu);
    // The attempt needs a connection of its own: the server refuses a grab only to a client other
    // than the one that holds it.
    const std::unique_ptr<::Display, Closer> other(XOpenDisplay(DisplayString(d)));
    otherGrab = XGrabPointer(other.get(), DefaultRootWindow(other.get()), False, ButtonPressMask,
                             GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    // Escape closes the menu, after everything about it has been read.
    fwtest::ObservedBackend::Installed()
        ->Shown(SurfaceRole::Popup)
        ->Core()
        .KeyDown(vcl::TKey::Escape, {});
    done = true;
  };
  // Armed before the click, so the check runs from the event loop while the menu is open.
  vcl::backend::Current().StartTimer(std::chrono::milliseconds(10), check);
  // The right button on the vertical bar opens its menu there.
  const int barX = form_->ClientWidth() + 8;
  driver.Press(barX, 60, fwtest::WindowDriver::RightButton);
  driver.Release(barX, 60, fwtest::WindowDriver::RightButton);
  // Gives up after 500 waits of 10 ms, about 5 seconds, rather than hanging.
  for (int i = 0; i < 500 && !done; ++i) driver.Wait(std::chrono::milliseconds(10));
  ASSERT_TRUE(done) << "the menu never came up";
  EXPECT_TRUE(menu.override_redirect);
  EXPECT_EQ(otherGrab, AlreadyGrabbed);
}

// At the screen's resolution (Xft.dpi, or the server's -dpi) the box's text is the form's size,
// and the box grows with it: 201 x 93 at 96 dpi for this text.
TEST_F(FormWindowTest, TheErrorBoxIsLaidOutForTheScreensResolution) {
  form_->Show();
  fwtest::Pump();
  const int ppi = form_->PixelsPerInch();
  // Gives 0 for a text that was not drawn, which can't equal the height of a real caption.
  const auto heightOf = [](const fwtest::ObservedSurface& Surface, const std::string& Text) {
    for (const fwtest::DrawnText& drawn : Surface.Texts()) {
      if (drawn.Text == Text) return drawn.Box.h;
    }
    return 0;
  };
  // The form's own font gives the height expected of the box's "OK"; the letters differ, but the
  // height belongs to the font.
  const int caption = vcl::backend::Current().MeasureText(form_->Font().Spec(), "Button1").Height();
  XWindowAttributes box{};
  int ok = 0;
  const auto previous = fwtest::SetErrorBoxWatcher([&](const fwtest::TShownErrorBox&) {
    XGetWindowAttributes(fwtest::XDisplay(), Shown(SurfaceRole::Dialog), &box);
    ok = heightOf(*fwtest::ObservedBackend::Installed()->Shown(SurfaceRole::Dialog), "OK");
    fwtest::CloseShownErrorBox();
  });
  const runtime::Exception error("Cannot open file 1.ima.");
  vcl::Application->ShowException(&error);
  fwtest::SetErrorBoxWatcher(previous);
  EXPECT_EQ(ok, caption) << "the box's text in the form's size at " << ppi << " dpi";
  // At 120 dpi the height should be 93 * 120 / 96 = 116.25, within 2 pixels, and the width 251.25,
  // within 5 percent or about 12.6.
  EXPECT_NEAR(box.height, 93.0 * ppi / 96, 2.0) << ppi << " dpi";
  EXPECT_NEAR(box.width, 201.0 * ppi / 96, 201.0 * ppi / 96 * 0.05) << ppi << " dpi";
}

// Opened at the screen's bottom right corner, the menu opens to the left of and above the
// pointer, all of it on the screen (no window manager: the work area is the screen).
TEST_F(FormWindowTest, TheBarsMenuOpensOnTheScreenAtItsCorner) {
  ::Display* d = fwtest::XDisplay();
  const int screenWidth = DisplayWidth(d, DefaultScreen(d));
  const int screenHeight = DisplayHeight(d, DefaultScreen(d));
  // The form's own bars show; its client area ends at the screen's corner.
  form_->SetBounds(screenWidth - 200, screenHeight - 150, 8 + 200, 27 + 150);
  form_->Show();
  fwtest::WindowDriver driver(*form_);
  driver.Flush();
  XWindowAttributes menu{};
  bool done = false;
  std::function<void()> check = [&] {
    const ::Window popup = Shown(SurfaceRole::Popup);
    if (popup == 0) {
      vcl::backend::Current().StartTimer(std::chrono::milliseconds(10), check);
      return;
    }
    // The place is read before Escape takes the menu away.
    XGetWindowAttributes(d, popup, &menu);
    fwtest::ObservedBackend::Installed()
        ->Shown(SurfaceRole::Popup)
        ->Core()
        .KeyDown(vcl::TKey::Escape, {});
    done = true;
  };
  vcl::backend::Current().StartTimer(std::chrono::milliseconds(10), check);
  // The right button on the vertical bar, near the screen's bottom.
  const int barX = form_->ClientWidth() + 8;
  const int barY = form_->ClientHeight() - 30;
  int rootX = 0;
  int rootY = 0;
  ::Window child = 0;
  // The menu's place is in root coordinates, so the click's place is turned into them for the
  // comparison.
  XTranslateCoordinates(d, Xid(), DefaultRootWindow(d), barX, barY, &rootX, &rootY, &child);
  // Makes sure the case is a real one: a menu 100 pixels wide opened to the right would cross the
  // edge.
  ASSERT_GT(rootX + 100, screenWidth) << "the menu would not reach past the screen's edge";
  driver.Press(barX, barY, fwtest::WindowDriver::RightButton);
  driver.Release(barX, barY, fwtest::WindowDriver::RightButton);
  for (int i = 0; i < 500 && !done; ++i) driver.Wait(std::chrono::milliseconds(10));
  ASSERT_TRUE(done) << "the menu never came up";
  // The menu's right edge meets the pointer: with the pointer at 990, a menu 150 wide starts at
  // 840.
  EXPECT_EQ(menu.x + menu.width, rootX) << "to the left of the pointer";
  EXPECT_EQ(menu.y + menu.height, rootY) << "above the pointer";
  EXPECT_GE(menu.x, 0);
  EXPECT_GE(menu.y, 0);
}

TEST_F(FormWindowTest, HandleExceptionReleasesThePointer) {
  form_->Show();
  fwtest::Pump();
  ::Display* d = fwtest::XDisplay();
  // The server grants a grab only on a viewable window, which is why the form is shown and its
  // events handled first.
  ASSERT_EQ(XGrabPointer(d, Xid(), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime),
            GrabSuccess);
  // HandleException is given only the sender, so it is called while the exception is still being
  // handled.
  try {
    throw runtime::EAbort("");
  } catch (...) {
    vcl::Application->HandleException(vcl::Application);
  }
  // Sends out a release that may still wait in Xlib's buffer; otherwise the other client could ask
  // first and be refused.
  XSync(d, False);

  // Another client can take the pointer now.
  const std::unique_ptr<::Display, Closer> other(XOpenDisplay(nullptr));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(XGrabPointer(other.get(), DefaultRootWindow(other.get()), False, ButtonPressMask,
                         GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
            GrabSuccess);
}

}  // namespace
