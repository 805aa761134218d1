#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <functional>
#include <string>

#include "WaylandPtr.h"

namespace wltest {

// A client's keyboard and pointer. Tells each event as one line of text:
//   key <evdev code> <keysym name> pressed|released
//   enter <x> <y>, motion <x> <y>, button <evdev code> pressed|released
// with surface-local coordinates in logical pixels.
// Needs wl_seat version 5 or later.
class ClientSeat {
 public:
  ClientSeat(wl_seat* Seat, std::function<void(const std::string&)> Tell);
  ClientSeat(const ClientSeat&) = delete;
  ClientSeat& operator=(const ClientSeat&) = delete;
  ~ClientSeat();

 private:
  static void OnCapabilities(void* Data, wl_seat* Seat, std::uint32_t Capabilities);
  static void OnName(void*, wl_seat*, const char*) {}
  static void OnKeymap(void* Data, wl_keyboard*, std::uint32_t Format, int Fd, std::uint32_t Size);
  static void OnKey(void* Data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t Key,
                    std::uint32_t State);
  static void OnModifiers(void* Data, wl_keyboard*, std::uint32_t, std::uint32_t Depressed,
                          std::uint32_t Latched, std::uint32_t Locked, std::uint32_t Group);
  static void OnPointerEnter(void* Data, wl_pointer*, std::uint32_t, struct wl_surface*,
                             std::int32_t X, std::int32_t Y);
  static void OnMotion(void* Data, wl_pointer*, std::uint32_t, std::int32_t X, std::int32_t Y);
  static void OnButton(void* Data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t Button,
                       std::uint32_t State);

  WaylandPtr<wl_seat> seat_;
  WaylandPtr<wl_keyboard> keyboard_;
  WaylandPtr<wl_pointer> pointer_;
  WaylandPtr<xkb_context> context_;
  WaylandPtr<xkb_keymap> keymap_;
  WaylandPtr<xkb_state> state_;
  std::function<void(const std::string&)> tell_;
};

}  // namespace wltest
