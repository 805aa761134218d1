// Key translation on keymaps that xkbcommon builds from names, text and a compositor's fd.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <ostream>
#include <string>

#include "backends/linux/Keyboard.h"

namespace {

using vcl::TKey;
using vcl::linuxui::Keyboard;
using vcl::linuxui::KeymapNames;

// xkb keycodes (evdev + 8) of a PC keyboard.
constexpr std::uint32_t Esc = 9, Tab = 23, Return = 36, A = 38, ShiftL = 50, Space = 65,
                        KpLeft = 83, KpEnter = 104, Up = 111, Left = 113, Right = 114, Down = 116,
                        SuperL = 133;
// The real modifiers' masks: xkbcommon gives them the first eight indices.
constexpr std::uint32_t ShiftMask = 1 << 0, LockMask = 1 << 1, ControlMask = 1 << 2,
                        Mod1Mask = 1 << 3, NumLockMask = 1 << 4, Mod4Mask = 1 << 6,
                        Mod5Mask = 1 << 7;

// Sets the layout alone, and the other names keep their defaults. A list such as "us,de" loads two
// layouts as two groups.
KeymapNames Layout(const char* Name) {
  KeymapNames names;
  names.Layout = Name;
  return names;
}

// One row of the table: a key and the modifiers in force go in, and the expected translation comes
// out. Mods combines the masks above, locks included.
struct KeyCase {
  const char* Layout;
  std::uint32_t Keycode;
  std::uint32_t Mods;
  TKey Key;
  bool Shift, Ctrl, Alt, Repeats;
};

// GoogleTest prints the parameter through this when a case fails. Without it the message would
// show the struct's raw bytes.
std::ostream& operator<<(std::ostream& Out, const KeyCase& Case) {
  return Out << Case.Layout << " keycode " << Case.Keycode << " mods " << Case.Mods;
}

class KeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, TranslatesToTheFrameworksKey) {
  const KeyCase& c = GetParam();
  Keyboard keyboard;
  keyboard.LoadKeymapNames(Layout(c.Layout));
  // The locks go in the third argument, apart from the modifiers held down in the first. With Mods
  // = NumLockMask (16) the call is (0, 0, 16, 0); with ControlMask | ShiftMask (5) it is (5, 0, 0,
  // 0).
  keyboard.UpdateModifiers(c.Mods & ~(LockMask | NumLockMask), 0, c.Mods & (LockMask | NumLockMask),
                           0);
  const auto result = keyboard.Translate(c.Keycode);
  EXPECT_EQ(result.Key, c.Key);
  EXPECT_EQ(result.Shift.Shift, c.Shift);
  EXPECT_EQ(result.Shift.Ctrl, c.Ctrl);
  EXPECT_EQ(result.Shift.Alt, c.Alt);
  EXPECT_EQ(result.Repeats, c.Repeats);
}

// The cases pin down some choices that are easy to undo: Super counts as Alt, while Caps Lock, Num
// Lock and AltGr set none of the three flags. Num Lock still changes the key itself, since keycode
// 83 is Left without it and the digit 4 with it. Shift and Super pressed alone give Other and do
// not repeat.
INSTANTIATE_TEST_SUITE_P(
    Linux, KeyTable,
    testing::Values(
        KeyCase{"us", Tab, 0, TKey::Tab, false, false, false, true},
        KeyCase{"us", Tab, ShiftMask, TKey::Tab, true, false, false, true},  // ISO_Left_Tab
        KeyCase{"de", Tab, ShiftMask, TKey::Tab, true, false, false, true},
        KeyCase{"us", Return, 0, TKey::Enter, false, false, false, true},
        KeyCase{"de", KpEnter, 0, TKey::Enter, false, false, false, true},
        KeyCase{"us", Space, ControlMask, TKey::Space, false, true, false, true},
        KeyCase{"de", Space, 0, TKey::Space, false, false, false, true},
        KeyCase{"us", Esc, ControlMask | ShiftMask, TKey::Escape, true, true, false, true},
        KeyCase{"de", Left, 0, TKey::Left, false, false, false, true},
        KeyCase{"de", Right, 0, TKey::Right, false, false, false, true},
        KeyCase{"us", Up, 0, TKey::Up, false, false, false, true},
        KeyCase{"us", Down, Mod1Mask, TKey::Down, false, false, true, true},
        KeyCase{"us", Return, Mod4Mask, TKey::Enter, false, false, true, true},  // Super
        KeyCase{"us", KpLeft, 0, TKey::Left, false, false, false, true},
        KeyCase{"us", KpLeft, NumLockMask, TKey::Other, false, false, false, true},  // KP_4
        KeyCase{"us", Tab, LockMask, TKey::Tab, false, false, false, true},          // Caps Lock
        KeyCase{"de", Tab, Mod5Mask, TKey::Tab, false, false, false, true},          // AltGr
        KeyCase{"de", A, ControlMask, TKey::Other, false, true, false, true},
        KeyCase{"us", ShiftL, 0, TKey::Other, false, false, false, false},
        KeyCase{"us", SuperL, 0, TKey::Other, false, false, false, false}));

// Modifiers and keys may arrive before a keymap does, so these calls must work without one and
// give neutral answers.
TEST(LinuxKeyboard, NoKeymapGivesOtherKeys) {
  Keyboard keyboard;
  EXPECT_FALSE(keyboard.HasKeymap());
  keyboard.UpdateModifiers(ShiftMask, 0, 0, 0);
  EXPECT_EQ(keyboard.Translate(Tab).Key, TKey::Other);
  EXPECT_EQ(keyboard.ActiveLayoutName(), "");
}

TEST(LinuxKeyboard, GroupSwitchesTheLayout) {
  Keyboard keyboard;
  keyboard.LoadKeymapNames(Layout("us,de"));
  EXPECT_EQ(keyboard.ActiveLayoutName(), "English (US)");
  // Groups count from 0 in the order of the list, so 1 picks "de" out of "us,de". Shift is sent
  // along to show that one update carries both the modifiers and the group.
  keyboard.UpdateModifiers(ShiftMask, 0, 0, 1);
  EXPECT_EQ(keyboard.ActiveLayoutName(), "German");
  const auto result = keyboard.Translate(Tab);
  EXPECT_EQ(result.Key, TKey::Tab);
  EXPECT_TRUE(result.Shift.Shift);
}

TEST(LinuxKeyboard, KeymapTextIsCompiled) {
  // A virtual keyboard's own map: the key left of S gives Return.
  constexpr const char* Text = R"(xkb_keymap {
    xkb_keycodes { <AC01> = 38; <LFSH> = 50; };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols {
      key <AC01> { [ Return ] };
      key <LFSH> { [ Shift_L ] };
      modifier_map Shift { <LFSH> };
    };
  };)";
  // The map defines just keycodes 38 and 50, which are A and ShiftL above. The modifier_map line
  // ties Shift_L to the real Shift modifier, the first bit of the mask.
  Keyboard keyboard;
  keyboard.LoadKeymapText(Text);
  keyboard.UpdateModifiers(ShiftMask, 0, 0, 0);
  const auto result = keyboard.Translate(A);
  EXPECT_EQ(result.Key, TKey::Enter);
  EXPECT_TRUE(result.Shift.Shift);
  EXPECT_EQ(keyboard.Translate(Tab).Key, TKey::Other);  // not in this map
  // A failed load must leave the working map in place: A still gives Enter afterwards, as the map
  // loaded before it says.
  EXPECT_THROW(keyboard.LoadKeymapText("xkb_keymap { nonsense"), std::runtime_error);
  EXPECT_EQ(keyboard.Translate(A).Key, TKey::Enter);
}

// With no earlier map to fall back on, a failed load leaves the keyboard without one, not with a
// half-built one.
TEST(LinuxKeyboard, UnknownLayoutNameIsAnError) {
  Keyboard keyboard;
  EXPECT_THROW(keyboard.LoadKeymapNames(Layout("no-such-layout")), std::runtime_error);
  EXPECT_FALSE(keyboard.HasKeymap());
}

// The compositor's keymap arrives as a file descriptor and size, the text ending in a NUL.
class LinuxCompositorKeymap : public testing::Test {
 protected:
  // A memory file holding Text and its NUL, as a compositor sends it.
  static int KeymapFd(const std::string& Text) {
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    // The size counts the NUL, as the callers' sizes do. Writing also leaves the file offset at
    // the end, so a plain read from the current position would find nothing, while a mapping from
    // offset 0 sees the whole text.
    EXPECT_EQ(write(fd, Text.c_str(), Text.size() + 1), static_cast<ssize_t>(Text.size() + 1));
    // Left open for the caller, who passes it on to LoadCompositorKeymap to be closed there.
    return fd;
  }
  // Asking for the descriptor's flags fails with EBADF when the number is not open. Check right
  // after the load: a file opened in between could take the same number and look like a leak.
  static bool Closed(int Fd) { return fcntl(Fd, F_GETFD) == -1 && errno == EBADF; }

  // Has xkbcommon build the German map and write it out as text, so the test feeds the loader a
  // complete keymap of the kind a compositor sends.
  static std::string GermanText() {
    const std::unique_ptr<xkb_context, Keyboard::Unref> context(
        xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    // The order is rules, model, layout, variant, options. A null leaves the choice to xkbcommon's
    // defaults.
    const xkb_rule_names names{nullptr, nullptr, "de", nullptr, nullptr};
    const std::unique_ptr<xkb_keymap, Keyboard::Unref> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    // xkbcommon allocates this string with malloc and leaves it to the caller, hence free as the
    // deleter. The return copies it into a std::string before that happens.
    const std::unique_ptr<char, decltype(&free)> text(
        xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &free);
    return text.get();
  }

  static constexpr std::uint32_t XkbV1 = 1;
  Keyboard Keys;
};

TEST_F(LinuxCompositorKeymap, IsLoadedAndItsFdClosed) {
  const std::string text = GermanText();
  const int fd = KeymapFd(text);
  // The size includes the NUL, one more than the length of the text.
  Keys.LoadCompositorKeymap(fd, XkbV1, text.size() + 1);
  EXPECT_TRUE(Closed(fd));
  EXPECT_EQ(Keys.ActiveLayoutName(), "German");
  Keys.UpdateModifiers(ShiftMask, 0, 0, 0);
  EXPECT_EQ(Keys.Translate(Tab).Key, TKey::Tab);
  EXPECT_TRUE(Keys.Translate(Tab).Shift.Shift);
}

// Each refusal has to close the descriptor too, or a compositor sending bad maps would use up the
// process's descriptors. The US map loaded first shows whether a failure disturbs what was there.
TEST_F(LinuxCompositorKeymap, BadOnesAreRefusedAndTheOldMapKept) {
  Keys.LoadKeymapNames(Layout("us"));
  const std::string text = GermanText();

  int fd = KeymapFd(text);
  EXPECT_THROW(Keys.LoadCompositorKeymap(fd, 0, text.size() + 1), std::runtime_error);  // none
  EXPECT_TRUE(Closed(fd));
  fd = KeymapFd(text);
  // The text is good here and the size of 0 alone is at fault.
  EXPECT_THROW(Keys.LoadCompositorKeymap(fd, XkbV1, 0), std::runtime_error);
  EXPECT_TRUE(Closed(fd));
  fd = KeymapFd("xkb_keymap { garbage");
  // The 20 characters and their NUL make 21, so the size is right and the syntax is what gets
  // refused.
  EXPECT_THROW(Keys.LoadCompositorKeymap(fd, XkbV1, 21), std::runtime_error);
  EXPECT_TRUE(Closed(fd));
  EXPECT_THROW(Keys.LoadCompositorKeymap(-1, XkbV1, 100), std::runtime_error);

  // Both the name and a translation are checked, since the old map must still work after four
  // failures, not just be remembered.
  EXPECT_EQ(Keys.ActiveLayoutName(), "English (US)");
  EXPECT_EQ(Keys.Translate(Return).Key, TKey::Enter);
}

}  // namespace
