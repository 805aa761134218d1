#pragma once

#include <string>

#include "framework/backend/Damage.h"
#include "framework/backend/SurfaceEvents.h"
#include "framework/backend/SurfaceWindow.h"

// Xlib's names, declared as Xlib does: its header's macros stay out of our includers.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

namespace vcl::x11 {

class Backend;
class Connection;

// A surface as an X window: a form's sizeable top-level window, a dialog's fixed one
// transient for its parent, or a menu's override-redirect one that holds the pointer and the
// keyboard while it is shown. X11 places a window by its frame's corner; the client area's
// corner is reported and asked for through the frame the core lays out with. What the core
// asks to repaint is painted box by box before the loop next waits.
class SurfaceWindow : public backend::SurfaceWindow {
 public:
  SurfaceWindow(Backend& Owner, const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events);
  ~SurfaceWindow() override;

  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override { return shown_; }
  void SetCaption(const std::string& Caption) override;
  void SetApplicationIdentity(const std::string& Title, const std::string& Id) override;
  void Place(const backend::Rect& Client) override;
  void Invalidate(const backend::Rect& Area) override;
  void Activate() override;
  backend::Rect WorkArea() const override;
  int PixelsPerInch() const override;

  // For the connection.
  backend::SurfaceEvents& Events() const { return events_; }
  void Handle(const XEvent& Event);
  void PaintDamage();

  // The X window and its display, for this backend's tests.
  ::Display* XDisplay() const;
  unsigned long Xid() const { return xid_; }
  // The X window's corner on the screen and its size.
  const backend::Rect& Bounds() const { return bounds_; }

 private:
  void Configured(int X, int Y, int Width, int Height, bool RootCoordinates);
  void Key(const XEvent& Event);
  void Pointer(const XEvent& Event);
  void KeepSizeHints();
  void Grab();

  Backend& owner_;
  Connection& connection_;
  backend::SurfaceSpec spec_;
  backend::SurfaceEvents& events_;
  unsigned long xid_ = 0;
  unsigned long parent_ = 0;  // the window manager's frame, or the root
  // The X window's corner on the screen and its size, as last asked for or reported.
  backend::Rect bounds_;
  bool shown_ = false;
  bool mapped_ = false;      // asked to be mapped
  bool viewable_ = false;    // exposed since it was last mapped: paints reach the screen
  bool placeAtMap_ = false;  // placed while unmapped: the place is asked for at the map
  backend::Damage damage_;
};

}  // namespace vcl::x11
