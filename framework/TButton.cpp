#include "framework/TButton.h"

#include "framework/src/ButtonView.h"

namespace vcl {

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<detail::ButtonView>(*this)) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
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
