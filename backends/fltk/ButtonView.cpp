#include "backends/fltk/ButtonView.h"

#include "framework/TButton.h"
#include "backends/fltk/NoCurrentGroup.h"

namespace vcl::fltk {

ButtonView::ButtonView(TButton& Button) : ControlView(Button) {
  const NoCurrentGroup detached;
  widget_ = std::make_unique<ButtonWidget>(Button);
  widget_->hide();  // shown once it has a parent
  SetWidget(*widget_);
}

ButtonView::~ButtonView() = default;

void ButtonView::ShowPushed(bool Pushed) {
  widget_->value(Pushed ? 1 : 0);  // redraws when it changes
}

}  // namespace vcl::fltk
