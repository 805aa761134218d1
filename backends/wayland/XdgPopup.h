#pragma once

#include <cstdint>

#include "backends/wayland/Role.h"

namespace vcl::wayland {

class Connection;

// A menu through xdg_popup at a point of its parent (logical pixels), holding the pointer and
// the keyboard (a grab for the press that opened it) until it goes.
class XdgPopup : public Role {
 public:
  struct Placement {
    int X = 0;
    int Y = 0;
    RoleEvents::Size Size;
  };
  XdgPopup(Connection& Display, wl_surface* Surface, Role& Parent, Placement At,
           std::uint32_t GrabSerial, RoleEvents& Events);
  ~XdgPopup() override;

  xdg_surface* XdgSurface() const override { return surface_.get(); }
  void Map() override { wl_surface_commit(content_); }

 private:
  static void OnConfigure(void* Data, xdg_popup*, std::int32_t X, std::int32_t Y, std::int32_t,
                          std::int32_t);
  static void OnSurfaceConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial);

  RoleEvents& events_;
  wl_surface* content_;
  Handle<xdg_surface> surface_;
  Handle<xdg_popup> popup_;
};

}  // namespace vcl::wayland
