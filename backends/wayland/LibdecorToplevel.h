#pragma once

#include <memory>

#include "backends/wayland/Role.h"

struct libdecor;
struct libdecor_frame;
struct libdecor_configuration;

namespace vcl::wayland {

// libdecor, for compositors that draw no frames (GNOME, weston). Made only there: libdecor
// loads its cairo plugin, and cairo, pango and glib with it, as soon as it starts.
class Libdecor {
 public:
  explicit Libdecor(wl_display* Display);
  ~Libdecor();
  Libdecor(const Libdecor&) = delete;
  Libdecor& operator=(const Libdecor&) = delete;
  libdecor* Get() const { return context_; }

 private:
  libdecor* context_;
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

 private:
  static void OnConfigure(libdecor_frame* Frame, libdecor_configuration* Configuration, void* Data);
  void Commit(RoleEvents::Size Size, libdecor_configuration* Configuration);

  RoleEvents& events_;
  wl_surface* surface_;
  libdecor_frame* frame_;
};

}  // namespace vcl::wayland
