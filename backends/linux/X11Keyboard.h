#pragma once

#include <cstdint>
#include <string>

#include "backends/linux/Keyboard.h"

// Xlib's connection, declared as Xlib does: its header's macros stay out of our includers.
typedef struct _XDisplay Display;

namespace vcl::linuxui {

// The X server's keyboard through xkbcommon-x11: its core keyboard's map, and the modifiers
// and group an X key event carries in its state field.
class X11Keyboard {
 public:
  // Loads the server's map now; throws when the server has no usable XKB.
  explicit X11Keyboard(Display* Connection);

  // After XkbNewKeyboardNotify or XkbMapNotify (a new layout, setxkbmap): the server's map again.
  void Reload();
  // Asks the server for XKB's detectable auto-repeat, without waiting for its answer: a held key
  // then comes as repeated presses and one release.
  void UseDetectableAutoRepeat();
  // An XKeyEvent's keycode and state.
  KeyTranslation Translate(unsigned Keycode, unsigned State);
  std::string ActiveLayoutName() const { return Keyboard_.ActiveLayoutName(); }

 private:
  Display* Connection_;
  std::int32_t DeviceId_ = -1;
  Keyboard Keyboard_;
};

}  // namespace vcl::linuxui
