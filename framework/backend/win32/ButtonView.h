#pragma once

#include <memory>

#include "framework/backend/ButtonView.h"
#include "framework/backend/win32/PushButton.h"
#include "framework/backend/win32/WindowedControlView.h"

namespace vcl {
class TButton;
}

namespace vcl::win32 {

// A button's view: the system's push button. It clicks itself on Space, so the framework
// leaves Space to it; Enter comes from the framework's keyboard rules.
class ButtonView : public WindowedControlView, public backend::ButtonView {
 public:
  explicit ButtonView(TButton& Button);

  HWND Handle() const override { return button_->Handle(); }
  void Place() override;
  void Invalidate() override;

  bool ClicksOnSpace() const override { return true; }
  void ShowPushed(bool Pushed) override;

 private:
  TButton& owner_;
  std::unique_ptr<PushButton> button_;
};

}  // namespace vcl::win32
