// Plugs a virtual pointer and a virtual keyboard (US layout) into the seat of the wlroots
// compositor at $WAYLAND_DISPLAY and holds them until its input ends or a signal ends it. In
// KWin, which has no such devices, it sends the same through org_kde_kwin_fake_input (offered
// to any client only when KWin runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1).
// Headless sway and labwc have no input devices: without a pointer, `swaymsg seat seat0 cursor
// ...` reaches no client, and without a lasting keyboard each wtype run adds and removes the
// seat's only one, so a key arrives inside wl_keyboard.enter, where a client rightly drops it.
// Prints "ready" once the compositor has both, then reads one command a line from standard
// input and answers each with "ok" once the compositor has it (a roundtrip), or "error ...":
//   key <keysym name> down|up|tap     Return, space, Down, Escape, Super_L, F1 ...
//   move <x> <y> <width> <height>     the pointer to (x, y) of a width x height layout
//   nudge <dx> <dy>                   the pointer by (dx, dy)
//   button left|right|middle down|up|click
// At the end of its input it keeps the devices until a signal.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "fake-input-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

constexpr std::uint32_t EvdevOffset = 8;       // xkb key codes are evdev's plus 8
constexpr std::uint32_t FakeInputVersion = 4;  // the first with keys

struct Globals {
  Owned<wl_seat> Seat{nullptr, [](wl_seat* Seat) { wl_seat_destroy(Seat); }};
  Owned<zwlr_virtual_pointer_manager_v1> Pointers{
      nullptr, [](zwlr_virtual_pointer_manager_v1* Manager) {
        zwlr_virtual_pointer_manager_v1_destroy(Manager);
      }};
  Owned<zwp_virtual_keyboard_manager_v1> Keyboards{
      nullptr, [](zwp_virtual_keyboard_manager_v1* Manager) {
        zwp_virtual_keyboard_manager_v1_destroy(Manager);
      }};
  Owned<org_kde_kwin_fake_input> Fake{
      nullptr, [](org_kde_kwin_fake_input* Fake) { org_kde_kwin_fake_input_destroy(Fake); }};
};

void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
              std::uint32_t Version) {
  auto* globals = static_cast<Globals*>(Data);
  if (std::strcmp(Interface, wl_seat_interface.name) == 0 && !globals->Seat) {
    globals->Seat.reset(
        static_cast<wl_seat*>(wl_registry_bind(Registry, Name, &wl_seat_interface, 1)));
  } else if (std::strcmp(Interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->Pointers.reset(static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(Registry, Name, &zwlr_virtual_pointer_manager_v1_interface, 1)));
  } else if (std::strcmp(Interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals->Keyboards.reset(static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(Registry, Name, &zwp_virtual_keyboard_manager_v1_interface, 1)));
  } else if (std::strcmp(Interface, org_kde_kwin_fake_input_interface.name) == 0 &&
             Version >= FakeInputVersion) {
    globals->Fake.reset(static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(Registry, Name, &org_kde_kwin_fake_input_interface, FakeInputVersion)));
  }
}

// Hands Keymap (with its terminating zero) to the keyboard through a memory file; false if
// none could be made.
bool SendKeymap(zwp_virtual_keyboard_v1* Keyboard, const std::string& Keymap) {
  const int fd = ::memfd_create("wl-virtual-input-keymap", MFD_CLOEXEC);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, Keymap.data(), Keymap.size()) == static_cast<ssize_t>(Keymap.size());
  if (written) {
    zwp_virtual_keyboard_v1_keymap(Keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(Keymap.size()));
  }
  ::close(fd);
  return written;
}

std::uint32_t NowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The seat's devices: wlroots' virtual keyboard (US keymap, with the modifiers its keys hold
// down, as a real keyboard's compositor would work them out) and pointer, or KWin's fake input.
class Devices {
 public:
  explicit Devices(Globals& Found) : globals_(Found) {}

  // "" when they are plugged in, else why not.
  std::string PlugIn() {
    const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    if (context_)
      keymap_.reset(xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap_) return "xkbcommon cannot make a US keymap (is xkb-data installed?)";
    state_.reset(xkb_state_new(keymap_.get()));
    if (!state_) return "xkbcommon cannot make a keyboard state";
    if (globals_.Seat && globals_.Pointers && globals_.Keyboards) {
      pointer_.reset(zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals_.Pointers.get(),
                                                                            globals_.Seat.get()));
      keyboard_.reset(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(
          globals_.Keyboards.get(), globals_.Seat.get()));
      const std::unique_ptr<char, void (*)(void*)> text(
          xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
      if (!SendKeymap(keyboard_.get(), std::string(text.get()) + '\0')) {
        return "cannot pass the keymap on";
      }
      return "";
    }
    if (globals_.Fake) {
      org_kde_kwin_fake_input_authenticate(globals_.Fake.get(), "wl-virtual-input",
                                           "the tests' keys and pointer");
      return "";
    }
    return "the compositor has neither a seat with zwlr_virtual_pointer_manager_v1 and "
           "zwp_virtual_keyboard_manager_v1, nor org_kde_kwin_fake_input";
  }

  // False when no key of the keymap makes the keysym Name.
  bool Key(const std::string& Name, bool Down) {
    const xkb_keycode_t code = CodeOf(Name);
    if (code == XKB_KEYCODE_INVALID) return false;
    const std::uint32_t state =
        Down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED;
    if (!keyboard_) {
      org_kde_kwin_fake_input_keyboard_key(globals_.Fake.get(), code - EvdevOffset, state);
      return true;
    }
    zwp_virtual_keyboard_v1_key(keyboard_.get(), NowMs(), code - EvdevOffset, state);
    xkb_state_update_key(state_.get(), code, Down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(
        keyboard_.get(), xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state_.get(), XKB_STATE_LAYOUT_EFFECTIVE));
    return true;
  }

  // To (X, Y) of a Width x Height layout; KWin takes the point itself.
  void Move(std::uint32_t X, std::uint32_t Y, std::uint32_t Width, std::uint32_t Height) {
    if (!pointer_) {
      org_kde_kwin_fake_input_pointer_motion_absolute(globals_.Fake.get(),
                                                      wl_fixed_from_int(static_cast<int>(X)),
                                                      wl_fixed_from_int(static_cast<int>(Y)));
      return;
    }
    zwlr_virtual_pointer_v1_motion_absolute(pointer_.get(), NowMs(), X, Y, Width, Height);
    zwlr_virtual_pointer_v1_frame(pointer_.get());
  }

  // By (Dx, Dy) logical pixels.
  void Nudge(int Dx, int Dy) {
    if (!pointer_) {
      org_kde_kwin_fake_input_pointer_motion(globals_.Fake.get(), wl_fixed_from_int(Dx),
                                             wl_fixed_from_int(Dy));
      return;
    }
    zwlr_virtual_pointer_v1_motion(pointer_.get(), NowMs(), wl_fixed_from_int(Dx),
                                   wl_fixed_from_int(Dy));
    zwlr_virtual_pointer_v1_frame(pointer_.get());
  }

  void Button(std::uint32_t Code, bool Down) {
    const std::uint32_t state =
        Down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
    if (!pointer_) {
      org_kde_kwin_fake_input_button(globals_.Fake.get(), Code, state);
      return;
    }
    zwlr_virtual_pointer_v1_button(pointer_.get(), NowMs(), Code, state);
    zwlr_virtual_pointer_v1_frame(pointer_.get());
  }

 private:
  // The first key whose first level makes the keysym.
  xkb_keycode_t CodeOf(const std::string& Name) const {
    const xkb_keysym_t wanted = xkb_keysym_from_name(Name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (wanted == XKB_KEY_NoSymbol) return XKB_KEYCODE_INVALID;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_.get());
         code <= xkb_keymap_max_keycode(keymap_.get()); ++code) {
      const xkb_keysym_t* syms = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap_.get(), code, 0, 0, &syms);
      if (count == 1 && syms[0] == wanted) return code;
    }
    return XKB_KEYCODE_INVALID;
  }

  Globals& globals_;
  Owned<xkb_context> context_{xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref};
  Owned<xkb_keymap> keymap_{nullptr, &xkb_keymap_unref};
  Owned<xkb_state> state_{nullptr, &xkb_state_unref};
  Owned<zwlr_virtual_pointer_v1> pointer_{
      nullptr, [](zwlr_virtual_pointer_v1* Pointer) { zwlr_virtual_pointer_v1_destroy(Pointer); }};
  Owned<zwp_virtual_keyboard_v1> keyboard_{nullptr, [](zwp_virtual_keyboard_v1* Keyboard) {
                                             zwp_virtual_keyboard_v1_destroy(Keyboard);
                                           }};
};

int Fail(const std::string& Message) {
  std::fprintf(stderr, "wl-virtual-input: %s\n", Message.c_str());
  return 1;
}

// Carries out one command line; "" when done, else what was wrong.
std::string Run(const std::string& Line, Devices& Input) {
  std::istringstream words(Line);
  std::string verb;
  std::string what;
  std::string how;
  words >> verb;
  if (verb == "key") {
    words >> what >> how;
    if (how != "down" && how != "up" && how != "tap") return "key wants down, up or tap";
    if (how != "up" && !Input.Key(what, true)) return "no key makes " + what;
    if (how != "down") Input.Key(what, false);
    return "";
  }
  if (verb == "move") {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!(words >> x >> y >> width >> height) || x >= width || y >= height) {
      return "move wants x y width height, the point inside";
    }
    Input.Move(x, y, width, height);
    return "";
  }
  if (verb == "nudge") {
    int dx = 0;
    int dy = 0;
    if (!(words >> dx >> dy)) return "nudge wants dx dy";
    Input.Nudge(dx, dy);
    return "";
  }
  if (verb == "button") {
    words >> what >> how;
    const std::uint32_t code = what == "left"     ? BTN_LEFT
                               : what == "right"  ? BTN_RIGHT
                               : what == "middle" ? BTN_MIDDLE
                                                  : 0;
    if (code == 0 || (how != "down" && how != "up" && how != "click")) {
      return "button wants left|right|middle down|up|click";
    }
    if (how != "up") Input.Button(code, true);
    if (how != "down") Input.Button(code, false);
    return "";
  }
  return "unknown command: " + Line;
}
}  // namespace

int main() {
  const Owned<wl_display> display(wl_display_connect(nullptr), &wl_display_disconnect);
  if (!display) return Fail("cannot connect to $WAYLAND_DISPLAY");
  Globals globals;
  const Owned<wl_registry> registry(wl_display_get_registry(display.get()),
                                    [](wl_registry* Registry) { wl_registry_destroy(Registry); });
  static const wl_registry_listener kListener = {&OnGlobal,
                                                 [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry.get(), &kListener, &globals);
  wl_display_roundtrip(display.get());
  Devices input(globals);
  if (const std::string why = input.PlugIn(); !why.empty()) return Fail(why);
  if (wl_display_roundtrip(display.get()) < 0) return Fail("the compositor refused the devices");
  std::printf("ready\n");
  std::fflush(stdout);
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    const std::string why = Run(line, input);
    if (wl_display_roundtrip(display.get()) < 0) return Fail("the compositor went away");
    std::printf("%s\n", why.empty() ? "ok" : ("error " + why).c_str());
    std::fflush(stdout);
  }
  // Until a signal ends it; the compositor drops the devices with the connection.
  for (;;) ::pause();
}
