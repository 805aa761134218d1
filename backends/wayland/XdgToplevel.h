/*
 * Declares the Role of an ordinary window, which owns its protocol objects through handles while
 * it only refers to the wl_surface and the RoleEvents, so both must outlive it.
 */
#pragma once

#include "backends/wayland/Role.h"

namespace vcl::wayland {

class Connection;

// A toplevel through xdg_toplevel, framed by the compositor: zxdg_decoration_manager_v1 asks
// for its frame where offered (sway, KDE).
class XdgToplevel : public Role {
 public:
  XdgToplevel(Connection& Display, wl_surface* Surface, RoleEvents& Events);
  ~XdgToplevel() override;

  xdg_surface* XdgSurface() const override { return surface_.get(); }
  // The first commit, made with no buffer attached, is what asks the compositor for the initial
  // configure.
  void Map() override { wl_surface_commit(content_); }
  void SetTitle(const std::string& Title) override;
  void SetAppId(const std::string& Id) override;
  void SetSizeLimits(RoleEvents::Size Min, RoleEvents::Size Max) override;
  void SetParent(Role& Parent) override;
  void SetMaximized() override;
  void SetMinimized() override;

 private:
  static void OnConfigure(void* Data, xdg_toplevel*, std::int32_t Width, std::int32_t Height,
                          wl_array*);
  static void OnSurfaceConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial);

  RoleEvents& events_;
  wl_surface* content_;
  Handle<xdg_surface> surface_;
  Handle<xdg_toplevel> toplevel_;
  Handle<zxdg_toplevel_decoration_v1> decoration_;
  // Written by OnConfigure and read by OnSurfaceConfigure, so it keeps the latest suggestion
  // between the two events.
  RoleEvents::Size suggested_;
};

}  // namespace vcl::wayland
