#include "framework/TButton.h"

#include "framework/backend/fltk/ButtonView.h"

namespace vcl {
namespace {

// The size a new button has before it is placed, in pixels.
constexpr int DefaultWidth = 75;
constexpr int DefaultHeight = 25;

}  // namespace

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<detail::ButtonView>(*this)) {
  SetTabStop(true);
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& Value) {
  if (Value == caption_) return;
  caption_ = Value;
  Invalidate();
}

void TButton::Click() {
  if (onClick_) onClick_(this);
}

}  // namespace vcl
