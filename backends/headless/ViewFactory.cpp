/*
 * Builds the headless view for each kind of control the core asks for. The caller owns the view,
 * which keeps a reference to its control, so the control must outlive it.
 */
#include "framework/backend/ViewFactory.h"

#include "framework/TButton.h"
#include "framework/TImage.h"
#include "framework/TScrollBox.h"
#include "backends/headless/Views.h"

namespace vcl::backend {

std::unique_ptr<FormView> CreateFormView(TForm& Form) {
  return std::make_unique<headless::FormView>(Form);
}

std::unique_ptr<ScrollingView> CreateScrollBoxView(TScrollBox& Box) {
  // Two pixels of edge on each side, and no caption.
  return std::make_unique<headless::ScrollingView<ScrollingView>>(Box, headless::ClientEdge, 0);
}

std::unique_ptr<ControlView> CreateImageView(TImage& Image) {
  return std::make_unique<headless::ControlView<ControlView>>(Image);
}

std::unique_ptr<ButtonView> CreateButtonView(TButton& Button) {
  return std::make_unique<headless::ButtonView>(Button);
}

}  // namespace vcl::backend
