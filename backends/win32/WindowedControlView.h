#pragma once

#include "backends/win32/ControlView.h"
#include "backends/win32/Win32.h"

namespace vcl {
class TWinControl;
}

namespace vcl::win32 {

// The view of a control with a window of its own (a button, a scroll box, a form): a child
// window sits in the parent's client area at the control's bounds, shown while the control is.
template <class Interface>
class WindowedControlView : public ControlView<Interface> {
 public:
  explicit WindowedControlView(TWinControl& Control) : control_(Control) {}

  virtual HWND Handle() const = 0;

  void Place() override;
  void Invalidate() override;
  void Redraw() override;
  void TakeFocus() override;
  bool HasFocus() const override;

 protected:
  TWinControl& Control() const { return control_; }
  // The font of the form the control is on, as scaled to its screen, for windows that draw
  // text.
  HFONT FormFont() const;

 private:
  TWinControl& control_;
};

}  // namespace vcl::win32
