#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/TKey.h"

namespace vcl::linuxui {

// What the framework needs of one key event.
struct KeyTranslation {
  TKey Key = TKey::Other;
  TShiftState Shift;
  bool Repeats = false;  // the keymap lets this key repeat while held
};

// A keymap's names in the rules, model, layout, variant and options form (RMLVO); empty
// fields take xkbcommon's defaults.
struct KeymapNames {
  std::string Rules;
  std::string Model;
  std::string Layout;
  std::string Variant;
  std::string Options;
};

// Turns key events into the framework's keys through xkbcommon, alike on Wayland and X11:
// a keymap (the compositor's, the X server's or one named), the modifiers' state, and the
// translation of a keycode (xkb's: evdev's + 8). A new keymap replaces the old and resets the
// modifiers; a keymap that fails to load leaves the old one in place.
class Keyboard {
 public:
  struct Unref {
    void operator()(xkb_context* Context) const { xkb_context_unref(Context); }
    void operator()(xkb_keymap* Keymap) const { xkb_keymap_unref(Keymap); }
    void operator()(xkb_state* State) const { xkb_state_unref(State); }
  };
  using KeymapPtr = std::unique_ptr<xkb_keymap, Unref>;

  Keyboard();

  // wl_keyboard.keymap: takes the fd and closes it on every path. Format is the event's
  // (1: xkb_v1; the only one with a keymap).
  void LoadCompositorKeymap(int Fd, std::uint32_t Format, std::size_t Size);
  void LoadKeymapText(std::string_view Text);
  void LoadKeymapNames(const KeymapNames& Names);
  void SetKeymap(KeymapPtr Keymap);
  xkb_context* Context() const { return Context_.get(); }
  bool HasKeymap() const { return State_ != nullptr; }

  // wl_keyboard.modifiers, or an X key event's state split into mods and group.
  void UpdateModifiers(std::uint32_t Depressed, std::uint32_t Latched, std::uint32_t Locked,
                       std::uint32_t Group);

  KeyTranslation Translate(std::uint32_t Keycode) const;
  // The name of the layout (group) in effect, "English (US)" say; empty without a keymap.
  std::string ActiveLayoutName() const;

 private:
  std::unique_ptr<xkb_context, Unref> Context_;
  KeymapPtr Keymap_;
  std::unique_ptr<xkb_state, Unref> State_;
};

}  // namespace vcl::linuxui
