/*
 * Implements the core's view creation functions for the FLTK backend: each makes the fltk view for
 * its control and passes ownership to the caller through the backend interface, so callers need no
 * FLTK type.
 */
#include "framework/backend/ViewFactory.h"

#include "backends/fltk/ButtonView.h"
#include "backends/fltk/FormView.h"
#include "backends/fltk/ImageView.h"
#include "backends/fltk/ScrollBoxView.h"

namespace vcl::backend {

std::unique_ptr<FormView> CreateFormView(TForm& Form) {
  return std::make_unique<fltk::FormView>(Form);
}

std::unique_ptr<ScrollingView> CreateScrollBoxView(TScrollBox& Box) {
  return std::make_unique<fltk::ScrollBoxView>(Box);
}

std::unique_ptr<ControlView> CreateImageView(TImage& Image) {
  return std::make_unique<fltk::ImageView>(Image);
}

std::unique_ptr<ButtonView> CreateButtonView(TButton& Button) {
  return std::make_unique<fltk::ButtonView>(Button);
}

}  // namespace vcl::backend
