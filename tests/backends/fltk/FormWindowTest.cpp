/*
 * Checks how a form's stored bounds, show state and the application's title reach the real X11
 * window, and how changes made to that window come back to the form. The fixture creates the form
 * but leaves it hidden, so a test that reads the form's window shows it first and pumps events
 * before asking the X server for properties. Checks of the form's own numbers need no pump, since
 * a resize reaches the form during the call.
 */
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>
// X.h names mouse button 1 "Button1", which would rewrite the form's field of that name.
#undef Button1

#include <X11/Xatom.h>

#include <algorithm>
#include <climits>
#include <string>

#include "GuiDriver.h"
#include "TestForm.h"
#include "framework/TApplicationScope.h"
#include "framework/Windows.h"
#include "runtime/EAbort.h"

namespace {

bool Has(const std::vector<std::string>& Names, const std::string& Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

class FormWindowTest : public testing::Test {
 protected:
  // The members are initialised before this body runs, so app_ has already set up the application
  // that CreateForm is called on. CreateForm fills in form_ through a reference.
  FormWindowTest() { vcl::Application->CreateForm(form_); }
  Fl_Window& Window() const { return fwtest::WindowOf(*form_); }

  vcl::TApplicationScope app_;
  TTestForm* form_ = nullptr;
};

TEST_F(FormWindowTest, TheStoredSizeIsTheOuterSizeAndTheWindowIsThePlaceForTheFrame) {
  form_->Show();
  fwtest::Pump();
  EXPECT_EQ(Window().x(), 192);
  EXPECT_EQ(Window().y(), 114);
  EXPECT_EQ(Window().w(), 339) << "347 less a 4-pixel frame each side";
  EXPECT_EQ(Window().h(), 229) << "256 less the frame and a 19-pixel caption";
  EXPECT_EQ(form_->ClientWidth(), 339);
  EXPECT_EQ(form_->ClientHeight(), 229);
  EXPECT_EQ(fwtest::TextProperty(Window(), "WM_NAME"), "Test form");

  // The user resizes the window: the outer size follows.
  Window().resize(Window().x(), Window().y(), 250, 200);
  // The same frame arithmetic runs backwards: 250 + 8 = 258 wide, and 200 + 8 + 19 = 227 high.
  EXPECT_EQ(form_->Width(), 258);
  EXPECT_EQ(form_->Height(), 227);
}

TEST_F(FormWindowTest, AMoveFromOutsideIsKeptByTheNextPlacement) {
  form_->Show();
  fwtest::Pump();
  Window().resize(300, 200, Window().w(), Window().h());  // how FLTK passes on a user's move
  EXPECT_EQ(form_->Left(), 300);
  EXPECT_EQ(form_->Top(), 200);
  EXPECT_EQ(form_->Width(), 347);

  // Changing the width places the whole window again, so an outdated Left or Top would show up as
  // a move. The window gets 400 - 8 = 392.
  form_->SetWidth(400);
  fwtest::Pump();
  EXPECT_EQ(Window().x(), 300) << "no jump back to the streamed place";
  EXPECT_EQ(Window().y(), 200);
  EXPECT_EQ(Window().w(), 392);
}

TEST_F(FormWindowTest, TheFormScrollsItselfWhenSmallerThanItsControls) {
  form_->Show();
  EXPECT_FALSE(form_->HorzScrollBar().IsScrollBarVisible());
  EXPECT_FALSE(form_->VertScrollBar().IsScrollBarVisible());

  form_->SetBounds(192, 114, 8 + 200, 27 + 150);  // client 200 x 150 < 291 x 161
  EXPECT_TRUE(form_->HorzScrollBar().IsScrollBarVisible());
  EXPECT_TRUE(form_->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(form_->HorzScrollBar().Range(), 291);
  EXPECT_EQ(form_->VertScrollBar().Range(), 161);
  // The vertical bar takes 16 of the 200 pixels, which leaves 184.
  EXPECT_EQ(form_->ClientWidth(), 200 - 16);

  form_->HorzScrollBar().ScrollMessage(vcl::TScrollCode::scBottom);
  // The largest position is the range less the client width, 291 - 184 = 107, so the button moves
  // from 216 to 109.
  EXPECT_EQ(form_->HorzScrollBar().Position(), 291 - 184);
  EXPECT_EQ(form_->Button1->Left(), 216 - (291 - 184));

  form_->SetBounds(192, 114, 347, 256);
  EXPECT_FALSE(form_->HorzScrollBar().IsScrollBarVisible());
  EXPECT_EQ(form_->Button1->Left(), 216) << "back at the origin once no bar is needed";
}

TEST_F(FormWindowTest, TheTaskBarNamesAreTheApplicationsTitle) {
  form_->Show();
  fwtest::Pump();
  const std::string title = vcl::Application->Title();
  // TextProperty returns an empty string for a missing property, so an empty title would let the
  // name checks pass with nothing set.
  ASSERT_FALSE(title.empty());
  // WM_CLASS holds two strings, each ended by a null byte. TextProperty keeps embedded nulls, so
  // both can be compared at once.
  EXPECT_EQ(fwtest::TextProperty(Window(), "WM_CLASS"), title + '\0' + title + '\0');
  EXPECT_EQ(fwtest::TextProperty(Window(), "WM_ICON_NAME"), title);
  EXPECT_EQ(fwtest::TextProperty(Window(), "_NET_WM_ICON_NAME"), title);
}

TEST_F(FormWindowTest, ShowStateThreeAsksForAMaximisedWindow) {
  form_->ShowWithState(vcl::ShowState::Maximized);
  fwtest::Pump();
  const auto state = fwtest::AtomProperty(Window(), "_NET_WM_STATE");
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  EXPECT_TRUE(form_->Button1->Focused());
}

TEST_F(FormWindowTest, ShowStateSevenStartsIconicWithoutTakingTheFocus) {
  form_->ShowWithState(vcl::ShowState::MinimizedNoActivate);
  fwtest::Pump();
  XWMHints* hints = XGetWMHints(fl_display, fl_xid(&Window()));
  ASSERT_NE(hints, nullptr);
  // initial_state means something only while StateHint is set in the flags.
  EXPECT_TRUE(hints->flags & StateHint);
  EXPECT_EQ(hints->initial_state, IconicState);
  XFree(hints);
  EXPECT_FALSE(form_->Button1->Focused());
  EXPECT_TRUE(form_->Showing());
}

TEST_F(FormWindowTest, AnyOtherShowStateShowsItNormally) {
  form_->ShowWithState(vcl::ShowState::Normal);
  fwtest::Pump();
  EXPECT_TRUE(fwtest::AtomProperty(Window(), "_NET_WM_STATE").empty());
  XWMHints* hints = XGetWMHints(fl_display, fl_xid(&Window()));
  // A window without hints also counts as normal, so null is accepted here.
  if (hints != nullptr) {
    EXPECT_FALSE((hints->flags & StateHint) && hints->initial_state == IconicState);
    XFree(hints);
  }
}

TEST_F(FormWindowTest, InitializeMakesTheMainIconEveryWindowsIcon) {
  vcl::Application->Initialize();
  // A plain FLTK window, not a form, shows that the icon is a default for the whole program. It is
  // created after Initialize so that it can pick that default up.
  Fl_Window window(64, 64);
  window.show();
  window.wait_for_expose();

  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(fl_display, fl_xid(&window),
                               XInternAtom(fl_display, "_NET_WM_ICON", False), 0, LONG_MAX, False,
                               XA_CARDINAL, &type, &format, &count, &remaining, &data),
            Success);
  // The property is width, height, then one ARGB value per pixel: 2 + 1024 = 1026 items.
  ASSERT_EQ(count, 2u + 32 * 32);
  // Xlib hands out 32-bit property items as longs, even where a long has 64 bits, hence this type
  // and the mask below.
  const auto* icon = reinterpret_cast<const unsigned long*>(data);
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
  EXPECT_EQ(icon[2 + 0] >> 24, 0u) << "the corner is transparent";
  // Pixel (x, y) is at 2 + y * 32 + x, so (1, 1) is item 35.
  EXPECT_EQ(icon[2 + 1 * 32 + 1] & 0xFFFFFFFFu, 0xFF8DB3E8u) << "the frame's highlight";
  XFree(data);
}


TEST_F(FormWindowTest, HandleExceptionReleasesTheMouse) {
  Fl_Window window(10, 10, 100, 100);
  window.show();
  Fl::grab(&window);
  Fl::pushed(&window);
  try {
    throw runtime::EAbort("");
  } catch (...) {
    // Called inside the catch block, while the exception is still the current one.
    vcl::Application->HandleException(vcl::Application);
  }
  EXPECT_EQ(Fl::grab(), nullptr);
  EXPECT_EQ(Fl::pushed(), nullptr);
}

}  // namespace
