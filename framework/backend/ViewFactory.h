#pragma once

#include <memory>

#include "framework/backend/ButtonView.h"
#include "framework/backend/ControlView.h"
#include "framework/backend/FormView.h"
#include "framework/backend/ScrollingView.h"

namespace vcl {
class TButton;
class TForm;
class TImage;
class TScrollBox;
}  // namespace vcl

namespace vcl::backend {

// One factory per control class, written by each backend. A view is made while its control is
// being constructed: it may keep the reference, but must not call the control's virtuals yet.
std::unique_ptr<FormView> CreateFormView(TForm& Form);
std::unique_ptr<ScrollingView> CreateScrollBoxView(TScrollBox& Box);
std::unique_ptr<ControlView> CreateImageView(TImage& Image);
std::unique_ptr<ButtonView> CreateButtonView(TButton& Button);

}  // namespace vcl::backend
