#pragma once

#include <string>

#include "backends/wayland/Handles.h"

namespace vcl::wayland {

// What a surface's role reports: the compositor's configure (a size in logical pixels, 0 where
// the window chooses) once acknowledged, and the requests to close or to go.
class RoleEvents {
 public:
  struct Size {
    int Width = 0;
    int Height = 0;
  };
  virtual ~RoleEvents() = default;
  // Returns the logical size the window takes for it.
  virtual Size Configured(Size Suggested) = 0;
  virtual void CloseRequested() = 0;
  // A popup: where the compositor put it in its parent (logical), and its end.
  virtual void PopupPlaced(int X, int Y) = 0;
  virtual void Dismissed() = 0;
};

// A surface's role while it is shown: a toplevel (framed by the compositor or by libdecor) or a
// popup. Made when the surface is shown, gone when it is hidden.
class Role {
 public:
  virtual ~Role() = default;
  virtual xdg_surface* XdgSurface() const = 0;
  // Once set up: the first commit, with no buffer, after which the compositor configures it.
  virtual void Map() = 0;
  virtual void SetTitle(const std::string& Title) { (void)Title; }
  virtual void SetAppId(const std::string& Id) { (void)Id; }
  // In logical pixels; 0 for no limit.
  virtual void SetSizeLimits(RoleEvents::Size Min, RoleEvents::Size Max) { (void)Min, (void)Max; }
  virtual void SetParent(Role& Parent) { (void)Parent; }
  virtual void SetMaximized() {}
  virtual void SetMinimized() {}
  // The window took another logical size by itself (a frame drawn for it must follow).
  virtual void Resized(RoleEvents::Size Size) { (void)Size; }
};

}  // namespace vcl::wayland
