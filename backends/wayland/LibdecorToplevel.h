#pragma once

#include <memory>
#include <vector>

#include "backends/wayland/Role.h"

struct libdecor;
struct libdecor_frame;
struct libdecor_configuration;

namespace vcl::wayland {

class LibdecorToplevel;

// libdecor, for compositors that draw no frames (GNOME, weston). Made only there: libdecor
// loads its cairo plugin, and cairo, pango and glib with it, as soon as it starts.
class Libdecor {
 public:
  explicit Libdecor(wl_display* Display);
  ~Libdecor();
  Libdecor(const Libdecor&) = delete;
  Libdecor& operator=(const Libdecor&) = delete;
  libdecor* Get() const { return context_; }
  // The surface of the window whose frame Part is drawn on, when it is one of libdecor's
  // surfaces (weston gives the keyboard to the part of the frame clicked); else null.
  wl_surface* Framed(wl_surface* Part) const;

 private:
  friend class LibdecorToplevel;

  libdecor* context_;
  std::vector<const LibdecorToplevel*> toplevels_;
};

// A toplevel whose frame and caption libdecor draws around the surface.
class LibdecorToplevel : public Role {
 public:
  LibdecorToplevel(Libdecor& Context, wl_surface* Surface, RoleEvents& Events);
  ~LibdecorToplevel() override;

  xdg_surface* XdgSurface() const override;
  void Map() override;
  void SetTitle(const std::string& Title) override;
  void SetAppId(const std::string& Id) override;
  void SetSizeLimits(RoleEvents::Size Min, RoleEvents::Size Max) override;
  void SetParent(Role& Parent) override;
  void SetMaximized() override;
  void SetMinimized() override;
  void Resized(RoleEvents::Size Size) override;

  const libdecor_frame* Frame() const { return frame_; }
  wl_surface* Content() const { return surface_; }

 private:
  static void OnConfigure(libdecor_frame* Frame, libdecor_configuration* Configuration, void* Data);
  void Commit(RoleEvents::Size Size, libdecor_configuration* Configuration);

  Libdecor& context_;
  RoleEvents& events_;
  wl_surface* surface_;
  libdecor_frame* frame_;
};

}  // namespace vcl::wayland
