/*
 * Turns a menu into an xdg_popup: the constructor wraps the wl_surface in an xdg_surface,
 * describes the wanted place with a positioner and makes the popup a child of the parent's
 * xdg_surface. Nothing is committed until Map. The compositor then answers in two steps:
 * OnConfigure passes the chosen position to the RoleEvents, and OnSurfaceConfigure acknowledges
 * and reports Configured.
 */
#include "backends/wayland/XdgPopup.h"

#include <algorithm>

#include "backends/wayland/Connection.h"

namespace vcl::wayland {

XdgPopup::XdgPopup(Connection& Display, wl_surface* Surface, Role& Parent, Placement At,
                   std::uint32_t GrabSerial, RoleEvents& Events)
    : events_(Events),
      content_(Surface),
      surface_(xdg_wm_base_get_xdg_surface(Display.Shell(), Surface)) {
  // Static because libwayland keeps the pointer rather than a copy, so the listener must outlive
  // the constructor.
  static constexpr xdg_surface_listener surfaceListener{&XdgPopup::OnSurfaceConfigure};
  xdg_surface_add_listener(surface_.get(), &surfaceListener, this);
  // Its corner at the point; one that would leave the screen opens to the left of or above the
  // point instead, or, fitting neither way, slides inside, as the platform's menus do.
  const Handle<xdg_positioner> positioner(xdg_wm_base_create_positioner(Display.Shell()));
  // A zero or negative size is a protocol error, which would end the connection, so an empty menu
  // asks for 1 by 1.
  xdg_positioner_set_size(positioner.get(), std::max(1, At.Size.Width),
                          std::max(1, At.Size.Height));
  xdg_positioner_set_anchor_rect(positioner.get(), At.X, At.Y, 1, 1);
  xdg_positioner_set_anchor(positioner.get(), XDG_POSITIONER_ANCHOR_TOP_LEFT);
  xdg_positioner_set_gravity(positioner.get(), XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
  xdg_positioner_set_constraint_adjustment(positioner.get(),
                                           XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X |
                                               XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y |
                                               XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                               XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y);
  popup_.reset(xdg_surface_get_popup(surface_.get(), Parent.XdgSurface(), positioner.get()));
  static constexpr xdg_popup_listener listener{
      &XdgPopup::OnConfigure,
      [](void* Data, xdg_popup*) { static_cast<XdgPopup*>(Data)->events_.Dismissed(); },
      [](void*, xdg_popup*, std::uint32_t) {}};
  xdg_popup_add_listener(popup_.get(), &listener, this);
  // A grab needs a seat and the serial of the press; a GrabSerial of 0 opens the popup without
  // one. It has to be requested before the popup is mapped.
  if (Display.Seat() != nullptr && GrabSerial != 0) {
    xdg_popup_grab(popup_.get(), Display.Seat(), GrabSerial);
  }
}

XdgPopup::~XdgPopup() {
  // The protocol wants the role object gone before its xdg_surface.
  popup_.reset();
  surface_.reset();
}

void XdgPopup::OnConfigure(void* Data, xdg_popup*, std::int32_t X, std::int32_t Y, std::int32_t,
                           std::int32_t) {
  static_cast<XdgPopup*>(Data)->events_.PopupPlaced(X, Y);
}

void XdgPopup::OnSurfaceConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial) {
  xdg_surface_ack_configure(Surface, Serial);
  // An empty size: the menu keeps the size it gave the positioner.
  static_cast<XdgPopup*>(Data)->events_.Configured({});
}

}  // namespace vcl::wayland
