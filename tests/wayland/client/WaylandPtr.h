#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace wltest {

// How each client object goes: release where the protocol has it, so the compositor frees its
// side too. (libwayland's destructors are static inline, so they cannot be template arguments.)
inline void Destroy(wl_display* Object) {
  wl_display_disconnect(Object);
}
inline void Destroy(wl_registry* Object) {
  wl_registry_destroy(Object);
}
inline void Destroy(wl_compositor* Object) {
  wl_compositor_destroy(Object);
}
inline void Destroy(wl_shm* Object) {
  wl_shm_destroy(Object);
}
inline void Destroy(wl_seat* Object) {
  wl_seat_release(Object);
}
inline void Destroy(wl_keyboard* Object) {
  wl_keyboard_release(Object);
}
inline void Destroy(wl_pointer* Object) {
  wl_pointer_release(Object);
}
inline void Destroy(wl_output* Object) {
  wl_output_release(Object);
}
inline void Destroy(wl_surface* Object) {
  wl_surface_destroy(Object);
}
inline void Destroy(wl_callback* Object) {
  wl_callback_destroy(Object);
}
inline void Destroy(xdg_wm_base* Object) {
  xdg_wm_base_destroy(Object);
}
inline void Destroy(xdg_surface* Object) {
  xdg_surface_destroy(Object);
}
inline void Destroy(xdg_toplevel* Object) {
  xdg_toplevel_destroy(Object);
}
inline void Destroy(xdg_popup* Object) {
  xdg_popup_destroy(Object);
}
inline void Destroy(xdg_positioner* Object) {
  xdg_positioner_destroy(Object);
}
inline void Destroy(wp_viewporter* Object) {
  wp_viewporter_destroy(Object);
}
inline void Destroy(wp_viewport* Object) {
  wp_viewport_destroy(Object);
}
inline void Destroy(wp_fractional_scale_manager_v1* Object) {
  wp_fractional_scale_manager_v1_destroy(Object);
}
inline void Destroy(wp_fractional_scale_v1* Object) {
  wp_fractional_scale_v1_destroy(Object);
}
inline void Destroy(xkb_context* Object) {
  xkb_context_unref(Object);
}
inline void Destroy(xkb_keymap* Object) {
  xkb_keymap_unref(Object);
}
inline void Destroy(xkb_state* Object) {
  xkb_state_unref(Object);
}

struct WaylandDeleter {
  template <typename T>
  void operator()(T* Object) const {
    Destroy(Object);
  }
};

// Owns a libwayland or xkbcommon object and hands it to its Destroy on every path.
template <typename T>
using WaylandPtr = std::unique_ptr<T, WaylandDeleter>;

}  // namespace wltest
