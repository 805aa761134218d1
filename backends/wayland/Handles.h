#pragma once

#include <wayland-client-core.h>

#include <memory>

// Between libwayland's core header and the protocols' headers: from here on libwayland-client's
// names, those in the protocols' inline requests too, call into the library opened at run time.
#include "WaylandClientCalls.h"

#include <wayland-client.h>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace vcl::wayland {

// How each proxy goes: released where the protocol has a request for it, so the compositor
// frees its side too. (libwayland's destructors are static inline: overloads, not template
// arguments, keep one type per handle across the sources.)
inline void Destroy(wl_registry* P) {
  wl_registry_destroy(P);
}
inline void Destroy(wl_compositor* P) {
  wl_compositor_destroy(P);
}
inline void Destroy(wl_shm* P) {
  wl_shm_destroy(P);
}
inline void Destroy(wl_seat* P) {
  wl_seat_release(P);
}
inline void Destroy(wl_keyboard* P) {
  wl_keyboard_release(P);
}
inline void Destroy(wl_pointer* P) {
  wl_pointer_release(P);
}
inline void Destroy(wl_output* P) {
  wl_output_release(P);
}
inline void Destroy(wl_surface* P) {
  wl_surface_destroy(P);
}
inline void Destroy(wl_callback* P) {
  wl_callback_destroy(P);
}
inline void Destroy(wl_buffer* P) {
  wl_buffer_destroy(P);
}
inline void Destroy(xdg_wm_base* P) {
  xdg_wm_base_destroy(P);
}
inline void Destroy(xdg_surface* P) {
  xdg_surface_destroy(P);
}
inline void Destroy(xdg_toplevel* P) {
  xdg_toplevel_destroy(P);
}
inline void Destroy(xdg_popup* P) {
  xdg_popup_destroy(P);
}
inline void Destroy(xdg_positioner* P) {
  xdg_positioner_destroy(P);
}
inline void Destroy(wp_viewporter* P) {
  wp_viewporter_destroy(P);
}
inline void Destroy(wp_viewport* P) {
  wp_viewport_destroy(P);
}
inline void Destroy(wp_fractional_scale_manager_v1* P) {
  wp_fractional_scale_manager_v1_destroy(P);
}
inline void Destroy(wp_fractional_scale_v1* P) {
  wp_fractional_scale_v1_destroy(P);
}
inline void Destroy(zxdg_decoration_manager_v1* P) {
  zxdg_decoration_manager_v1_destroy(P);
}
inline void Destroy(zxdg_toplevel_decoration_v1* P) {
  zxdg_toplevel_decoration_v1_destroy(P);
}
inline void Destroy(xdg_activation_v1* P) {
  xdg_activation_v1_destroy(P);
}
inline void Destroy(xdg_activation_token_v1* P) {
  xdg_activation_token_v1_destroy(P);
}

struct ProxyDeleter {
  template <typename T>
  void operator()(T* Proxy) const {
    Destroy(Proxy);
  }
};

// Owns one proxy and hands it to its Destroy on every path.
template <typename T>
using Handle = std::unique_ptr<T, ProxyDeleter>;

}  // namespace vcl::wayland
