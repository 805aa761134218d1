#pragma once

#include <string>

#include "framework/ShowState.h"
#include "framework/backend/Geometry.h"

namespace vcl::backend {

// What a window the core draws in is for.
enum class SurfaceRole {
  Form,    // a form's top-level window: a sizeable frame with caption, minimise and maximise
  Dialog,  // a box over its parent: a fixed-size frame with a caption and a close button
  Popup,   // a menu: no frame, placed relative to its parent, holding the pointer until it goes
};
// A popup is kept on the screen's work area as the platform's menus are: one that would pass
// its right or bottom edge opens to the left of or above its corner instead, or, fitting
// neither way, is slid inside. The core places it so where its parent tells the work area
// (SurfaceWindow::WorkArea); elsewhere the backend asks its window system to.

// A new surface.
struct SurfaceSpec {
  SurfaceRole Role = SurfaceRole::Form;
  class SurfaceWindow* Parent = nullptr;  // a dialog's owner, a popup's anchor
  // The client area in device pixels. Its corner: on the screen for a form or a dialog (where
  // the platform places windows), in the parent's client coordinates for a popup.
  Rect Client;
  // How small the user may make a form's client area; a dialog keeps its size.
  int MinWidth = 1;
  int MinHeight = 1;
  // The frame the core lays a form out with: where a platform places a window by its frame's
  // corner, the client area's corner lies this far inside it.
  FrameExtents Frame;
  std::string Caption;
};

// A top-level window of a surface backend, whose client area the core draws in full through
// the backend's GraphicsDriver. It reports what happens to it through SurfaceEvents.
class SurfaceWindow {
 public:
  SurfaceWindow() = default;
  virtual ~SurfaceWindow() = default;
  SurfaceWindow(const SurfaceWindow&) = delete;
  SurfaceWindow& operator=(const SurfaceWindow&) = delete;

  virtual void Show(ShowState State) = 0;
  virtual void Hide() = 0;
  // On screen, minimised included.
  virtual bool Shown() const = 0;
  virtual void SetCaption(const std::string& Caption) = 0;
  // The program's name in the task bar (its title) and the desktop entry's name (its id), so
  // docks show its icon. Set before the window is first shown.
  virtual void SetApplicationIdentity(const std::string& Title, const std::string& Id) = 0;
  // Moves (where the platform can) and sizes the client area.
  virtual void Place(const Rect& Client) = 0;
  // Area (client coordinates) is to be painted again; SurfaceEvents::Paint follows.
  virtual void Invalidate(const Rect& Area) = 0;
  // Gives the window the keyboard.
  virtual void Activate() {}

  // The screen's work area (the screen less the panels a desktop keeps) in this window's client
  // coordinates, where menus and boxes go; empty where the platform does not tell its clients.
  virtual Rect WorkArea() const { return {}; }

  // The screen's resolution where the window is (96 × its scale), and the device pixels per
  // logical pixel of a platform that scales windows itself (1 where it does not).
  virtual int PixelsPerInch() const { return 96; }
  virtual double DeviceScale() const { return 1.0; }
};

}  // namespace vcl::backend
