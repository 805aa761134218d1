// The X server's own keyboard map, read through xkbcommon-x11 after setxkbmap, and an X key
// event's state field split into modifiers and group.
#include <gtest/gtest.h>

// After gtest: X11's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>

#include <cstdlib>
#include <memory>

#include "backends/linux/X11Keyboard.h"

namespace {

using vcl::TKey;
using vcl::linuxui::X11Keyboard;

constexpr unsigned Tab = 23, Return = 36, Left = 113, A = 38;
constexpr unsigned SecondGroup = 1u << 13;  // an X event's state: the group in bits 13-14

struct CloseDisplay {
  void operator()(Display* Connection) const { XCloseDisplay(Connection); }
};

TEST(X11Keyboard, ReadsTheServersGermanMap) {
  ASSERT_EQ(std::system("setxkbmap -layout de"), 0);
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  ASSERT_NE(display, nullptr);
  X11Keyboard keyboard(display.get());
  EXPECT_EQ(keyboard.ActiveLayoutName(), "German");

  const auto shiftTab = keyboard.Translate(Tab, ShiftMask);
  EXPECT_EQ(shiftTab.Key, TKey::Tab);
  EXPECT_TRUE(shiftTab.Shift.Shift);
  EXPECT_TRUE(shiftTab.Repeats);
  const auto altReturn = keyboard.Translate(Return, Mod1Mask | ControlMask);
  EXPECT_EQ(altReturn.Key, TKey::Enter);
  EXPECT_TRUE(altReturn.Shift.Alt);
  EXPECT_TRUE(altReturn.Shift.Ctrl);
  EXPECT_FALSE(altReturn.Shift.Shift);
  EXPECT_EQ(keyboard.Translate(Left, Mod4Mask).Key, TKey::Left);
  EXPECT_TRUE(keyboard.Translate(Left, Mod4Mask).Shift.Alt);
  EXPECT_EQ(keyboard.Translate(A, 0).Key, TKey::Other);
}

TEST(X11Keyboard, FollowsTheGroupAndANewMap) {
  ASSERT_EQ(std::system("setxkbmap -layout us"), 0);
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  ASSERT_NE(display, nullptr);
  X11Keyboard keyboard(display.get());
  EXPECT_EQ(keyboard.ActiveLayoutName(), "English (US)");

  ASSERT_EQ(std::system("setxkbmap -layout us,de"), 0);
  keyboard.Reload();
  keyboard.Translate(Tab, 0);
  EXPECT_EQ(keyboard.ActiveLayoutName(), "English (US)");
  const auto german = keyboard.Translate(Tab, SecondGroup | ShiftMask);
  EXPECT_EQ(keyboard.ActiveLayoutName(), "German");
  EXPECT_EQ(german.Key, TKey::Tab);
  EXPECT_TRUE(german.Shift.Shift);
}

}  // namespace
