#include "backends/linux/X11Keyboard.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <utility>

// Last: the keyboard libraries' names, from here on calls into the libraries opened at run time.
#include "X11KeyboardLibrariesCalls.h"

namespace vcl::linuxui {
namespace {

// An X event's state: the eight real modifiers in the low bits, the XKB group in bits 13-14.
constexpr unsigned CoreModifierMask = 0xff;
constexpr unsigned CoreGroupShift = 13;
constexpr unsigned CoreGroupMask = 0x3;

xcb_connection_t* XcbOf(Display* Connection) {
  xcb_connection_t* xcb = XGetXCBConnection(Connection);
  if (xcb == nullptr) throw std::runtime_error("The X connection has no XCB side for XKB.");
  return xcb;
}

}  // namespace

X11Keyboard::X11Keyboard(Display* Connection) : Connection_(Connection) {
  xcb_connection_t* xcb = XcbOf(Connection_);
  if (!xkb_x11_setup_xkb_extension(
          xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
    throw std::runtime_error("The X server has no XKB extension.");
  }
  DeviceId_ = xkb_x11_get_core_keyboard_device_id(xcb);
  if (DeviceId_ < 0) throw std::runtime_error("The X server names no core keyboard.");
  Reload();
}

void X11Keyboard::Reload() {
  Keyboard::KeymapPtr keymap(xkb_x11_keymap_new_from_device(
      Keyboard_.Context(), XcbOf(Connection_), DeviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) throw std::runtime_error("Cannot read the X server's keyboard map.");
  Keyboard_.SetKeymap(std::move(keymap));
}

void X11Keyboard::UseDetectableAutoRepeat() {
  xcb_connection_t* xcb = XcbOf(Connection_);
  const auto cookie = xcb_xkb_per_client_flags(
      xcb, static_cast<xcb_xkb_device_spec_t>(XCB_XKB_ID_USE_CORE_KBD),
      XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
      0, 0, 0);
  xcb_discard_reply(xcb, cookie.sequence);
  xcb_flush(xcb);
}

KeyTranslation X11Keyboard::Translate(unsigned Keycode, unsigned State) {
  // X keycodes are xkb's already; the real modifiers are xkbcommon's first eight.
  Keyboard_.UpdateModifiers(State & CoreModifierMask, 0, 0,
                            (State >> CoreGroupShift) & CoreGroupMask);
  return Keyboard_.Translate(Keycode);
}

}  // namespace vcl::linuxui
