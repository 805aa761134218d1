#pragma once

#include <string>

#include "framework/ShowState.h"
#include "framework/backend/ScrollingView.h"

namespace vcl {
class TControl;
}

namespace vcl::backend {

// A form's top-level window. Place() puts its client area where the form's bounds, less the
// frame, say; moves and sizes from outside come back through CoreEvents::WindowPlaced.
class FormView : public ScrollingView {
 public:
  virtual void Show(ShowState State) = 0;
  virtual void Hide() = 0;
  // On screen, minimised included.
  virtual bool Shown() const = 0;
  virtual void SetCaption(const std::string& Caption) = 0;
  // The program's name in the task bar (its title) and the desktop entry's name (its id).
  virtual void SetApplicationIdentity(const std::string& Title, const std::string& Id) = 0;

  // The frame around the client area at the window's scale.
  virtual FrameExtents Frame() const = 0;
  // The resolution of the screen the window is on (96 × its scale): a change comes later as
  // CoreEvents::ScaleChanged.
  virtual int PixelsPerInch() const = 0;

  // While a modal box is up the window takes no input and cannot be closed.
  virtual void SetEnabled(bool Enabled) = 0;
  // Gives the window the keyboard again (after a modal box).
  virtual void Activate() = 0;
  // After an error: whatever in the window holds the pointer lets it go.
  virtual void CancelMode() = 0;
  // Control (a control on the form, or one inside it) is leaving the form.
  virtual void ControlRemoved(TControl& Control) { (void)Control; }
};

}  // namespace vcl::backend
