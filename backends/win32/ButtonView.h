#pragma once

#include <memory>

#include "framework/backend/ButtonView.h"
#include "backends/win32/PushButton.h"
#include "backends/win32/WindowedControlView.h"

namespace vcl {
class TButton;
}

namespace vcl::win32 {

// A button's view: the system's push button. Space and Enter come from the framework's keyboard
// rules, which show the button pushed while Space is down. The system button's own Space
// handling would take and release the mouse capture on every press, and each release sends a
// mouse move to the window under the pointer, in Wine another process's.
class ButtonView : public WindowedControlView<backend::ButtonView> {
 public:
  explicit ButtonView(TButton& Button);

  HWND Handle() const override { return button_->Handle(); }
  void Place() override;
  void Invalidate() override;

  bool ClicksOnSpace() const override { return false; }
  void ShowPushed(bool Pushed) override;

 private:
  TButton& owner_;
  std::unique_ptr<PushButton> button_;
};

}  // namespace vcl::win32
