#pragma once

#include <memory>
#include <string>

#include "framework/backend/SurfaceEvents.h"
#include "framework/backend/SurfaceWindow.h"

namespace vcl::fltk {

class WindowWidget;

// A surface as an FLTK window: a form's sizeable top-level window, a dialog's fixed one
// transient for its parent, or a menu's override-redirect one that holds the pointer while it
// is shown. X11 places a window by its frame's corner; the client area's corner is reported
// and asked for through the frame the core lays out with.
class SurfaceWindow : public backend::SurfaceWindow {
 public:
  SurfaceWindow(const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events);
  ~SurfaceWindow() override;

  void Show(ShowState State) override;
  void Hide() override;
  bool Shown() const override;
  void SetCaption(const std::string& Caption) override;
  void SetApplicationIdentity(const std::string& Title, const std::string& Id) override;
  void Place(const backend::Rect& Client) override;
  void Invalidate(const backend::Rect& Area) override;
  void Activate() override;
  int PixelsPerInch() const override;

  // The FLTK window, for the tests of this backend.
  WindowWidget& Widget() const { return *widget_; }

 private:
  backend::SurfaceSpec spec_;
  std::unique_ptr<WindowWidget> widget_;
  std::string title_;
  std::string id_;
};

}  // namespace vcl::fltk
