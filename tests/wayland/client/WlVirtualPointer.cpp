// Plugs a virtual pointer into the seat of the wlroots compositor at $WAYLAND_DISPLAY and holds
// it until a signal ends it. Headless sway has no input devices, so its
// seat has no pointer and `swaymsg seat seat0 cursor ...` reaches no client without one.
// Prints "ready" once the compositor has the device.
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <cstring>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

struct Globals {
  Owned<wl_seat> Seat{nullptr, [](wl_seat* Seat) { wl_seat_destroy(Seat); }};
  Owned<zwlr_virtual_pointer_manager_v1> Manager{
      nullptr, [](zwlr_virtual_pointer_manager_v1* Manager) {
        zwlr_virtual_pointer_manager_v1_destroy(Manager);
      }};
};

void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
              std::uint32_t) {
  auto* globals = static_cast<Globals*>(Data);
  if (std::strcmp(Interface, wl_seat_interface.name) == 0 && !globals->Seat) {
    globals->Seat.reset(
        static_cast<wl_seat*>(wl_registry_bind(Registry, Name, &wl_seat_interface, 1)));
  } else if (std::strcmp(Interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->Manager.reset(static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(Registry, Name, &zwlr_virtual_pointer_manager_v1_interface, 1)));
  }
}
}  // namespace

int main() {
  const Owned<wl_display> display(wl_display_connect(nullptr), &wl_display_disconnect);
  if (!display) {
    std::fprintf(stderr, "wl-virtual-pointer: cannot connect to $WAYLAND_DISPLAY\n");
    return 1;
  }
  Globals globals;
  const Owned<wl_registry> registry(wl_display_get_registry(display.get()),
                                    [](wl_registry* Registry) { wl_registry_destroy(Registry); });
  static const wl_registry_listener kListener = {&OnGlobal,
                                                 [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry.get(), &kListener, &globals);
  wl_display_roundtrip(display.get());
  if (!globals.Manager) {
    std::fprintf(stderr,
                 "wl-virtual-pointer: the compositor has no zwlr_virtual_pointer_manager_v1\n");
    return 1;
  }
  const Owned<zwlr_virtual_pointer_v1> pointer(
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Manager.get(),
                                                             globals.Seat.get()),
      [](zwlr_virtual_pointer_v1* Pointer) { zwlr_virtual_pointer_v1_destroy(Pointer); });
  if (wl_display_roundtrip(display.get()) < 0) {
    std::fprintf(stderr, "wl-virtual-pointer: the compositor refused the virtual pointer\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  // Until a signal ends it; the compositor drops the device with the connection.
  for (;;) ::pause();
}
