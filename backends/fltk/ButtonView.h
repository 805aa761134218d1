#pragma once

#include <memory>

#include "framework/backend/ButtonView.h"
#include "backends/fltk/ButtonWidget.h"
#include "backends/fltk/ControlView.h"

namespace vcl {
class TButton;
}

namespace vcl::fltk {

class ButtonView : public ControlView<backend::ButtonView> {
 public:
  explicit ButtonView(TButton& Button);
  ~ButtonView() override;

  // FLTK's button would click on key down and again on every repeat; ours leaves Space to the
  // framework.
  bool ClicksOnSpace() const override { return false; }
  void ShowPushed(bool Pushed) override;

 private:
  std::unique_ptr<ButtonWidget> widget_;
};

}  // namespace vcl::fltk
