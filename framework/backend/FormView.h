#pragma once

#include <string>

#include "framework/ShowState.h"
#include "framework/backend/ScrollingView.h"

namespace vcl::backend {

// A form's top-level window. Its outer bounds are the form's Left/Top/Width/Height; when the
// user or the window manager moves or sizes it, the backend tells TForm::WindowChanged.
class FormView : public ScrollingView {
 public:
  virtual void Show(ShowState State) = 0;
  virtual void Hide() = 0;
  // On screen, minimised included.
  virtual bool Shown() const = 0;
  virtual void SetCaption(const std::string& Caption) = 0;
};

}  // namespace vcl::backend
