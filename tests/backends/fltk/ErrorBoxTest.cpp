/*
 * Checks the error box that ShowException puts up: its look, the keys and clicks that close it,
 * and its hold on input and focus. ShowBox installs a watcher, raises the box and runs the test's
 * inspection while ShowException is still waiting, so an inspection has to close the box before it
 * returns. Input is made by filling in FLTK's event fields and calling Fl::handle, while colours
 * are read back from the X server.
 */
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "ErrorBoxWatch.h"
#include "framework/TApplication.h"
#include "framework/TApplicationScope.h"
#include "backends/fltk/ErrorBox.h"

namespace vcl {
namespace {

using fwtest::CloseShownErrorBox;
using fwtest::SetErrorBoxWatcher;
using fwtest::TErrorBoxWatcher;
using fwtest::TShownErrorBox;

// The box's own pixels as the X server holds them, 0xRRGGBB.
std::uint32_t PixelAt(Fl_Window* Window, int X, int Y) {
  XImage* image = XGetImage(fl_display, fl_xid(Window), X, Y, 1, 1, AllPlanes, ZPixmap);
  const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// The limits allow for different shades: 0xC00000 passes (192, 0, 0), while white fails because
// its green and blue are 255. The first shift needs no mask, as PixelAt keeps 24 bits only.
bool IsRed(std::uint32_t Pixel) {
  return (Pixel >> 16) > 150 && ((Pixel >> 8) & 0xFF) < 80 && (Pixel & 0xFF) < 80;
}

// Only key codes below 0x80 carry text: 'a' gives one character, FL_Escape none. The buffer is
// static because Fl::e_text still points to it after the return.
void SendKey(Fl_Window* Window, int Key) {
  Fl::e_keysym = Key;
  Fl::e_state = 0;
  static char text[2];
  text[0] = Key < 0x80 ? static_cast<char>(Key) : '\0';
  Fl::e_text = text;
  Fl::e_length = text[0] != '\0' ? 1 : 0;
  Fl::handle(FL_KEYBOARD, Window);
}

// Presses and releases the left button at (X, Y) inside Window.
int Click(Fl_Window* Window, int X, int Y) {
  Fl::e_x = X;
  Fl::e_y = Y;
  Fl::e_x_root = Window->x() + X;
  Fl::e_y_root = Window->y() + Y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::e_clicks = 0;
  Fl::e_is_click = 1;
  // The press has to come first: FLTK sends the release to the widget that took the press, and a
  // button runs its callback on the release.
  const int taken = Fl::handle(FL_PUSH, Window);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, Window);
  return taken;
}

// A count other than one is reported without ending the test; the result is then the last button
// found, or null when there is none.
Fl_Button* OnlyButton(Fl_Window* Box) {
  Fl_Button* found = nullptr;
  int buttons = 0;
  for (int i = 0; i < Box->children(); ++i) {
    if (auto* button = dynamic_cast<Fl_Button*>(Box->child(i))) {
      found = button;
      ++buttons;
    }
  }
  EXPECT_EQ(buttons, 1);
  return found;
}

class ErrorBoxTest : public testing::Test {
 protected:
  // Shows an error box and runs Inspect on it while it waits for the user.
  void ShowBox(const std::string& Message, std::function<void(Fl_Window*)> Inspect) {
    inspected_ = false;
    const TErrorBoxWatcher previous = SetErrorBoxWatcher([&](const TShownErrorBox&) {
      inspected_ = true;
      Inspect(Fl::modal());
      // A failed ASSERT in Inspect leaves only Inspect, with the box still up. It is closed here,
      // or ShowException would go on waiting.
      if (Fl::modal() != nullptr) {
        ADD_FAILURE() << "the box is still open";
        CloseShownErrorBox();
      }
    });
    const runtime::Exception error(Message);
    scope_.App().ShowException(&error);
    SetErrorBoxWatcher(previous);
    // Without this, a box that never appeared would let the test pass with none of its inspection
    // done.
    EXPECT_TRUE(inspected_);
    EXPECT_EQ(Fl::modal(), nullptr);
  }

  TApplicationScope scope_;
  bool inspected_ = false;
};

TEST_F(ErrorBoxTest, HasTheTitleAsCaptionAStopIconAndOneOKButton) {
  ShowBox("Cannot open file 1.ima", [](Fl_Window* Box) {
    ASSERT_NE(Box, nullptr);
    EXPECT_STREQ(Box->label(), "framework_application_test");
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(fl_display, fl_xid(Box), &name));
    EXPECT_STREQ(name, "framework_application_test");
    XFree(name);

    Fl_Button* ok = OnlyButton(Box);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok->label(), "OK");

    // The icon: a red disc with a white cross through its centre.
    const int left = ErrorBox::Margin;
    const int top = ErrorBox::Margin;
    const int half = ErrorBox::IconSize / 2;
    EXPECT_EQ(PixelAt(Box, left + half, top + half), 0xFFFFFFu);
    // Three pixels in from the rim, at the top and at the left, the disc shows beyond the arms of
    // the cross.
    EXPECT_TRUE(IsRed(PixelAt(Box, left + half, top + 3)));
    EXPECT_TRUE(IsRed(PixelAt(Box, left + 3, top + half)));
    EXPECT_FALSE(IsRed(PixelAt(Box, left, top))) << "the corner lies outside the disc";

    EXPECT_TRUE(Box->modal());
    Click(Box, ok->x() + ok->w() / 2, ok->y() + ok->h() / 2);
    EXPECT_FALSE(Box->shown()) << "a click on OK closes it";
  });
}

// How many rows the text's ink spans: from the first to the last row with a dark pixel right of
// the icon and above the button.
int TextInkRows(Fl_Window* Box, int ButtonTop) {
  XImage* image = XGetImage(fl_display, fl_xid(Box), 0, 0, static_cast<unsigned>(Box->w()),
                            static_cast<unsigned>(ButtonTop), AllPlanes, ZPixmap);
  int first = -1;
  int last = -1;
  for (int y = 0; y < ButtonTop; ++y) {
    // Starts right of the icon, whose pixels must not count as ink. One dark pixel is enough for a
    // row, so the scan then moves on to the next.
    for (int x = ErrorBox::Margin + ErrorBox::IconSize + 1; x < Box->w(); ++x) {
      const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, x, y));
      if ((pixel >> 16 & 0xFF) < 0x80 && (pixel >> 8 & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  XDestroyImage(image);
  // Both ends count: ink from row 12 to row 20 gives 9. A box without ink gives 0.
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(ErrorBoxTest, HasTheButtonFaceAndTheWindowsEightPointFont) {
  ShowBox("Cannot open file 1.ima.", [](Fl_Window* Box) {
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(PixelAt(Box, 2, 2), 0xD4D0C8u) << "the button face, (212, 208, 200)";
    EXPECT_EQ(PixelAt(Box, Box->w() - 3, Box->h() - 3), 0xD4D0C8u);
    // An 11-pixel font: from the top of "C" and "f" to the bottom of "p".
    const int rows = TextInkRows(Box, OnlyButton(Box)->y());
    EXPECT_GE(rows, 8);
    EXPECT_LE(rows, 11) << "an 8-point font is 11 pixels high";
    CloseShownErrorBox();
  });
}

class ErrorBoxKeys : public ErrorBoxTest, public testing::WithParamInterface<int> {};

TEST_P(ErrorBoxKeys, CloseTheBox) {
  ShowBox("key", [](Fl_Window* Box) {
    // The harmless key goes first, to show that the box closes because of the key under test and
    // not on just any key.
    SendKey(Box, 'a');
    EXPECT_TRUE(Box->shown()) << "other keys do nothing";
    SendKey(Box, GetParam());
    EXPECT_FALSE(Box->shown());
  });
}

INSTANTIATE_TEST_SUITE_P(EnterSpaceEscape, ErrorBoxKeys,
                         testing::Values(FL_Enter, FL_KP_Enter, ' ', FL_Escape));

TEST_F(ErrorBoxTest, OtherWindowsTakeNoInputWhileItIsShown) {
  Fl_Window window(40, 40, 200, 100, "other");
  Fl_Button button(10, 10, 80, 25, "press");
  // Ends the group, or widgets made later, the error box included, would become children of this
  // window.
  window.end();
  int presses = 0;
  button.callback([](Fl_Widget*, void* Count) { ++*static_cast<int*>(Count); }, &presses);
  window.show();
  window.wait_for_expose();

  ShowBox("modal", [&](Fl_Window*) {
    // (20, 20) lies inside the button, which covers x 10 to 90 and y 10 to 35.
    Click(&window, 20, 20);
    EXPECT_EQ(presses, 0);
    CloseShownErrorBox();
  });
  // The same click now works, which proves that the earlier one was held back by the box and did
  // not simply miss.
  Click(&window, 20, 20);
  EXPECT_EQ(presses, 1) << "the window takes input again afterwards";
}

TEST_F(ErrorBoxTest, GivesTheFocusBackAfterwards) {
  Fl_Window window(40, 40, 200, 100, "active");
  Fl_Button first(10, 10, 80, 25, "first");
  Fl_Button second(100, 10, 80, 25, "second");
  window.end();
  window.show();
  window.wait_for_expose();
  // Sets the X focus directly, so the test needs no window manager to do it. The server refuses
  // this for a window that is not yet viewable, hence the wait above.
  XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
  // The second button is used so that a focus falling back to the first child would be noticed.
  second.take_focus();
  ASSERT_EQ(Fl::focus(), &second);

  ShowBox("focus", [&](Fl_Window* Box) {
    // Let the focus change reach FLTK, as it would while the user reads the box.
    for (int i = 0; i < 100 && Fl::focus() == &second; ++i) Fl::wait(0.01);
    ASSERT_NE(Fl::focus(), nullptr);
    EXPECT_EQ(Fl::focus()->window(), Box) << "the box has the keyboard";
    CloseShownErrorBox();
  });
  EXPECT_EQ(Fl::focus(), &second);
  // Makes the server carry out the requests sent so far before it is asked who has the focus.
  XSync(fl_display, False);
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(fl_display, &focused, &revert);
  EXPECT_EQ(focused, fl_xid(&window));
}

TEST_F(ErrorBoxTest, LongTextsWrapAndTheBoxFitsThem) {
  std::string text;
  // 60 times five characters, 300 in all, far too long for one line.
  for (int i = 0; i < 60; ++i) text += "word ";
  ShowBox(text + "end", [](Fl_Window* Box) {
    // Three margins: left of the icon, between icon and text, and right of the text.
    EXPECT_LE(Box->w(), 3 * ErrorBox::Margin + ErrorBox::IconSize + ErrorBox::MaxTextWidth);
    // This is the height of a box whose text is no taller than the icon, so a greater one shows
    // that the text made it grow.
    EXPECT_GT(Box->h(), 3 * ErrorBox::Margin + ErrorBox::IconSize + ErrorBox::ButtonHeight)
        << "several lines";
    CloseShownErrorBox();
  });
}

}  // namespace
}  // namespace vcl
