/*
 * Makes the Win32 view for each kind of control and returns it as the framework's interface, which
 * keeps the window types out of the callers.
 */
#include "framework/backend/ViewFactory.h"

#include "backends/win32/ButtonView.h"
#include "backends/win32/FormView.h"
#include "backends/win32/ImageView.h"
#include "backends/win32/ScrollBoxView.h"

namespace vcl::backend {

std::unique_ptr<FormView> CreateFormView(TForm& Form) {
  return std::make_unique<win32::FormView>(Form);
}

std::unique_ptr<ScrollingView> CreateScrollBoxView(TScrollBox& Box) {
  // The view keeps a reference to Box, so the box has to outlive it.
  return std::make_unique<win32::ScrollBoxView>(Box);
}

std::unique_ptr<ControlView> CreateImageView(TImage& Image) {
  return std::make_unique<win32::ImageView>(Image);
}

std::unique_ptr<ButtonView> CreateButtonView(TButton& Button) {
  return std::make_unique<win32::ButtonView>(Button);
}

}  // namespace vcl::backend
