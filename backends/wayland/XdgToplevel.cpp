/*
 * Gives a wl_surface the role of an ordinary window. The constructor builds the chain of
 * xdg_surface, xdg_toplevel and, where the compositor offers it, a decoration object; the setters
 * pass straight through as requests. A configure arrives as OnConfigure, which only stores the
 * suggested size, followed by OnSurfaceConfigure, which acknowledges it and hands that size to the
 * RoleEvents.
 */
#include "backends/wayland/XdgToplevel.h"

#include "backends/wayland/Connection.h"

namespace vcl::wayland {

XdgToplevel::XdgToplevel(Connection& Display, wl_surface* Surface, RoleEvents& Events)
    : events_(Events),
      content_(Surface),
      surface_(xdg_wm_base_get_xdg_surface(Display.Shell(), Surface)) {
  static constexpr xdg_surface_listener surfaceListener{&XdgToplevel::OnSurfaceConfigure};
  xdg_surface_add_listener(surface_.get(), &surfaceListener, this);
  toplevel_.reset(xdg_surface_get_toplevel(surface_.get()));
  static constexpr xdg_toplevel_listener listener{
      &XdgToplevel::OnConfigure,
      [](void* Data, xdg_toplevel*) { static_cast<XdgToplevel*>(Data)->events_.CloseRequested(); },
      nullptr, nullptr};  // configure_bounds, wm_capabilities: versions 4 and 5, not bound
  xdg_toplevel_add_listener(toplevel_.get(), &listener, this);
  // Without the decoration manager, decoration_ stays empty and no frame is negotiated.
  if (Display.Decorations() != nullptr) {
    decoration_.reset(
        zxdg_decoration_manager_v1_get_toplevel_decoration(Display.Decorations(), toplevel_.get()));
    zxdg_toplevel_decoration_v1_set_mode(decoration_.get(),
                                         ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
}

XdgToplevel::~XdgToplevel() {
  // Innermost first: the protocol makes it an error to destroy the toplevel before its decoration,
  // or the xdg_surface before its role object.
  decoration_.reset();
  toplevel_.reset();
  surface_.reset();
}

void XdgToplevel::SetTitle(const std::string& Title) {
  xdg_toplevel_set_title(toplevel_.get(), Title.c_str());
}

void XdgToplevel::SetAppId(const std::string& Id) {
  xdg_toplevel_set_app_id(toplevel_.get(), Id.c_str());
}

void XdgToplevel::SetSizeLimits(RoleEvents::Size Min, RoleEvents::Size Max) {
  // To the compositor, 0 in either dimension means no limit there.
  xdg_toplevel_set_min_size(toplevel_.get(), Min.Width, Min.Height);
  xdg_toplevel_set_max_size(toplevel_.get(), Max.Width, Max.Height);
}

void XdgToplevel::SetParent(Role& Parent) {
  // A parent of another role, such as a popup, is ignored and the present parent stays.
  if (auto* parent = dynamic_cast<XdgToplevel*>(&Parent)) {
    xdg_toplevel_set_parent(toplevel_.get(), parent->toplevel_.get());
  }
}

void XdgToplevel::SetMaximized() {
  xdg_toplevel_set_maximized(toplevel_.get());
}

void XdgToplevel::SetMinimized() {
  xdg_toplevel_set_minimized(toplevel_.get());
}

void XdgToplevel::OnConfigure(void* Data, xdg_toplevel*, std::int32_t Width, std::int32_t Height,
                              wl_array*) {
  // Held back until the xdg_surface configure that closes the sequence. 0 by 0 leaves the size to
  // the program.
  static_cast<XdgToplevel*>(Data)->suggested_ = {Width, Height};
}

void XdgToplevel::OnSurfaceConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial) {
  auto* self = static_cast<XdgToplevel*>(Data);
  xdg_surface_ack_configure(Surface, Serial);
  self->events_.Configured(self->suggested_);
}

}  // namespace vcl::wayland
