/*
 * Ties a TButton to its FLTK widget: the view owns the ButtonWidget and lends it to the shared
 * view code through Widget().
 */
#pragma once

#include <memory>

#include "framework/backend/fltk/ButtonWidget.h"
#include "framework/backend/fltk/ControlView.h"

namespace vcl {
class TButton;
}

namespace vcl::detail {

class ButtonView : public ControlView {
 public:
  explicit ButtonView(TButton& Button);
  ~ButtonView() override;
  Fl_Widget& Widget() override { return *widget_; }

 private:
  std::unique_ptr<ButtonWidget> widget_;
};

}  // namespace vcl::detail
