/*
 * Binds the backend's view interfaces to their Win32 classes: each function builds the view for
 * one control and hands its ownership to the caller. The return types are the interfaces, so
 * callers don't depend on the Win32 classes.
 */
#include "framework/backend/ViewFactory.h"

#include "framework/backend/win32/FormWindowView.h"
#include "framework/backend/win32/ImageControlView.h"
#include "framework/backend/win32/PushButtonView.h"
#include "framework/backend/win32/ScrollBoxWindowView.h"

namespace vcl::backend {

std::unique_ptr<FormView> CreateFormView(TForm& Form) {
  return std::make_unique<win32::FormWindowView>(Form);
}

std::unique_ptr<ScrollingView> CreateScrollBoxView(TScrollBox& Box) {
  return std::make_unique<win32::ScrollBoxWindowView>(Box);
}

std::unique_ptr<ControlView> CreateImageView(TImage& Image) {
  return std::make_unique<win32::ImageControlView>(Image);
}

std::unique_ptr<ButtonView> CreateButtonView(TButton& Button) {
  return std::make_unique<win32::PushButtonView>(Button);
}

}  // namespace vcl::backend
