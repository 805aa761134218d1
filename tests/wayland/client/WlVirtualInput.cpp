// Plugs a virtual pointer and a virtual keyboard (US layout) into the seat of the wlroots
// compositor at $WAYLAND_DISPLAY and holds them until a signal ends it. Headless sway has no
// input devices: without a pointer, `swaymsg seat seat0 cursor ...` reaches no client, and
// without a lasting keyboard each wtype run adds and removes the seat's only one, so a client
// may ask for its wl_keyboard only after wtype's key went by.
// Prints "ready" once the compositor has both.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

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
};

void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
              std::uint32_t) {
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
  }
}

// The US keymap's text, with its terminating zero; "" when xkbcommon cannot make it.
std::string UsKeymap() {
  const Owned<xkb_context> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
  const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  const Owned<xkb_keymap> keymap(
      context ? xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
              : nullptr,
      &xkb_keymap_unref);
  if (!keymap) return "";
  const std::unique_ptr<char, void (*)(void*)> text(
      xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
  return std::string(text.get()) + '\0';
}

// Hands Keymap to the keyboard through a memory file; false if none could be made.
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

int Fail(const char* Message) {
  std::fprintf(stderr, "wl-virtual-input: %s\n", Message);
  return 1;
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
  if (!globals.Seat || !globals.Pointers || !globals.Keyboards) {
    return Fail(
        "the compositor lacks a seat, zwlr_virtual_pointer_manager_v1 or "
        "zwp_virtual_keyboard_manager_v1");
  }
  const Owned<zwlr_virtual_pointer_v1> pointer(
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Pointers.get(),
                                                             globals.Seat.get()),
      [](zwlr_virtual_pointer_v1* Pointer) { zwlr_virtual_pointer_v1_destroy(Pointer); });
  const Owned<zwp_virtual_keyboard_v1> keyboard(
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.Keyboards.get(),
                                                              globals.Seat.get()),
      [](zwp_virtual_keyboard_v1* Keyboard) { zwp_virtual_keyboard_v1_destroy(Keyboard); });
  const std::string keymap = UsKeymap();
  if (keymap.empty()) return Fail("xkbcommon cannot make a US keymap (is xkb-data installed?)");
  if (!SendKeymap(keyboard.get(), keymap)) return Fail("cannot pass the keymap on");
  if (wl_display_roundtrip(display.get()) < 0) return Fail("the compositor refused the devices");
  std::printf("ready\n");
  std::fflush(stdout);
  // Until a signal ends it; the compositor drops the devices with the connection.
  for (;;) ::pause();
}
